#include "app/script/js_formatter.h"

#include "app/script/script_host.h"

namespace app {

// Kept to plain ASCII so that it reaches the engine unchanged through any code page.
const char* const JsFormatter = R"JS(
var JsFormatter = {
  delimiters: "\u3000 ,.?!;:\\/<>(){}[]\"'\r\n\t=+-|*%@#$^&",
  spaced: { "var": 1, "new": 1, "return": 1, "else": 1, "delete": 1, "case": 1 },
  bare: { "switch": 1, "if": 1, "while": 1, "try": 1, "finally": 1 },

  isWord: function (token) {
    return token != null && token.length > 0 && this.delimiters.indexOf(token.charAt(0)) < 0;
  },

  tokenize: function (code) {
    var tokens = [], start = 0, n = code.length, i, c;
    for (i = 0; i < n; i++) {
      c = code.charAt(i);
      if (this.delimiters.indexOf(c) >= 0) {
        if (i > start) tokens.push(code.substring(start, i));
        tokens.push(c);
        start = i + 1;
      }
    }
    if (n > start) tokens.push(code.substring(start, n));
    return tokens;
  },

  tabs: function (level) {
    var s = "";
    for (var i = 0; i < level; i++) s += "\t";
    return s;
  },

  format: function (code, type, style) {
    var t = this.tokenize(String(code)), out = [], compress = type == 1;
    var quote = "", block = false, line = false, forHead = false, level = 0;
    var i, tok, next, comment, plain, last, drop, c;
    for (i = 0; i < t.length; i++) {
      tok = t[i];
      next = i + 1 < t.length ? t[i + 1] : null;
      comment = block || line;
      plain = !comment && quote == "";
      drop = comment && compress;
      if (tok == " " || tok == "\t") {
        if (quote != "" || (comment && !compress)) {
          out.push(tok);
        } else {
          // Dropped, unless that would join two words ("typeof x", "throw e").
          last = out.length ? out[out.length - 1] : "";
          if (this.isWord(next) && next != "in" && last.length &&
              this.delimiters.indexOf(last.charAt(last.length - 1)) < 0)
            out.push(" ");
        }
      } else if (tok == "\r") {
        line = false;
        quote = "";
        if (!compress) {
          // CR LF and then the indentation: a line break an edit box shows as one.
          out.push("\r\n" + this.tabs(level));
          if (next == "\n") i++;
        }
      } else if (plain && tok == "function") {
        out.push("function ");
      } else if (plain && tok == "for") {
        out.push("for");
        forHead = true;
      } else if (plain && (tok == "(" || tok == ")")) {
        out.push(tok);
      } else if (plain && tok == ";") {
        if (compress || forHead) out.push(";");
        else out.push(";" + (next == "\r" ? "" : "\r\n") + this.tabs(level));
      } else if (plain && tok == "{") {
        forHead = false;
        if (compress) {
          out.push("{");
        } else if (style == 0) {
          level++;
          out.push("{\r\n" + this.tabs(level));
        } else if (style == 1) {
          out.push("\r\n" + this.tabs(level));
          level++;
          out.push("{\r\n" + this.tabs(level));
        } else {
          level++;
          out.push("{");
        }
      } else if (plain && tok == "}") {
        if (compress) {
          out.push(next == ";" ? "}" : "};");
        } else {
          level--;
          out.push("\r\n" + this.tabs(level) + "}");
        }
      } else if (plain && this.bare[tok] === 1) {
        out.push(tok);
      } else if (plain && this.spaced[tok] === 1) {
        out.push(tok + " ");
      } else if (plain && tok == "in") {
        out.push(" in ");
      } else if (!comment && (tok == "\"" || tok == "'")) {
        out.push(tok);
        if (quote == "") quote = tok;
        else if (quote == tok) quote = "";
      } else if (tok == "\\") {
        // The escaped token goes with it, so an escaped quote never ends a string.
        if (!drop) out.push(tok);
        if (next != null) {
          c = next.charCodeAt(0);
          if (c >= 32 && c <= 127) {
            if (!drop) out.push(next);
            i++;
          }
        }
      } else if (plain && tok == "/" && (next == "*" || next == "/")) {
        if (next == "*") block = true;
        else line = true;
        if (!compress) out.push("/" + next);
        i++;
      } else if (block && quote == "" && !line && tok == "*" && next == "/") {
        block = false;
        if (!compress) out.push("*/");
        i++;
      } else if (!drop) {
        out.push(tok);
      }
    }
    return out.join("");
  }
};

function go(code, type, style) {
  return JsFormatter.format(code, type, style);
}
)JS";

std::optional<qm::Text> FormatScript(const qm::Text& code, int type, int style) {
  ScriptHost host;
  if (!host.Created()) return std::nullopt;
  host.ExecuteStatement(JsFormatter);
  if (host.Failed()) return std::nullopt;
  qm::Text result = host.RunMixed("go", code, type, style, {}, {});
  if (host.Failed()) return std::nullopt;
  return result;
}

}  // namespace app
