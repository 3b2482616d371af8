#include "app/script/js_formatter.h"

#include "app/script/script_host.h"

namespace app {

// Kept to plain ASCII so that it reaches the engine unchanged through any code page.
const char* const JsFormatter = R"JS(
var JsFormatter = {
  delimiters: "\u3000 ,.?!;:\\/<>(){}[]\"'\r\n\t=+-|*%@#$^&",
  // What a token may be ("~" keeps the names clear of inherited properties); any other
  // token is plain text.
  kinds: {
    "~ ": 1, "~\t": 1, "~\r": 2, "~function": 3, "~for": 4, "~(": 5, "~)": 5, "~;": 6, "~{": 7, "~}": 8,
    "~switch": 9, "~if": 9, "~while": 9, "~try": 9, "~finally": 9,
    "~var": 10, "~new": 10, "~return": 10, "~else": 10, "~delete": 10, "~case": 10,
    "~in": 11, "~\"": 12, "~'": 12, "~\\": 13, "~/": 14, "~*": 15
  },

  isWord: function (token) {
    return token != null && token.length > 0 && this.delimiters.indexOf(token.charAt(0)) < 0;
  },

  // Whether text ending in `last` followed by `next` would read as other tokens without the
  // blank between them: two words, "+ +", "- -", "/ /" or "/ *" (a comment), "1 .x".
  wouldFuse: function (last, next) {
    if (next == null || last.length == 0) return false;
    var a = last.charAt(last.length - 1), b = next.charAt(0);
    if (this.isWord(next) && next != "in" && this.delimiters.indexOf(a) < 0) return true;
    if ((a == "+" || a == "-") && b == a) return true;
    if (a == "/" && (b == "/" || b == "*")) return true;
    return b == "." && /^[0-9]+$/.test(last);
  },

  // After these a "/" begins a regular expression; after a name, a number, ")" or "]" it
  // divides. Guessing "expression" wrongly only copies some text unchanged.
  regexAfter: {
    "~(": 1, "~,": 1, "~=": 1, "~:": 1, "~[": 1, "~!": 1, "~&": 1, "~|": 1, "~?": 1, "~{": 1, "~}": 1,
    "~;": 1, "~+": 1, "~-": 1, "~*": 1, "~%": 1, "~<": 1, "~>": 1, "~~": 1, "~^": 1,
    "~return": 1, "~typeof": 1, "~instanceof": 1, "~in": 1, "~new": 1, "~delete": 1, "~void": 1,
    "~throw": 1, "~case": 1, "~do": 1, "~else": 1
  },

  // Statements that end at a line break: a "{" after them stays on their line.
  restricted: { "~return": 1, "~throw": 1 },

  // A run of non-delimiters is a word; every delimiter is a token of its own.
  tokenPattern: /[^\u3000 ,.?!;:\\\/<>(){}\[\]"'\r\n\t=+\-|*%@#$^&]+|[\s\S]/g,

  tokenize: function (code) {
    return code.match(this.tokenPattern) || [];
  },

  tabRuns: [""],
  tabs: function (level) {
    if (level <= 0) return "";
    while (this.tabRuns.length <= level) this.tabRuns.push(this.tabRuns[this.tabRuns.length - 1] + "\t");
    return this.tabRuns[level];
  },

  format: function (code, type, style) {
    var t = this.tokenize(String(code)), out = [], compress = type == 1, kinds = this.kinds;
    var quote = "", block = false, line = false, forHead = false, level = 0;
    var i, j, k, tok, next, comment, plain, last, drop, c, ahead, inClass;
    var previous = null;  // the last token of code, outside strings and comments
    for (i = 0; i < t.length; i++) {
      tok = t[i];
      next = i + 1 < t.length ? t[i + 1] : null;
      comment = block || line;
      plain = !comment && quote == "";
      drop = comment && compress;
      k = kinds["~" + tok];
      if (k === undefined) {
        if (!drop) out.push(tok);
      } else if (k === 1) {  // space or tab
        if (quote != "" || (comment && !compress)) {
          out.push(tok);
        } else if (!comment) {
          // Dropped, unless the tokens on either side would then read as others ("typeof x",
          // "a + ++b", "a - -b").
          last = out.length ? out[out.length - 1] : "";
          for (j = i + 1; j < t.length && kinds["~" + t[j]] === 1; j++) {}
          ahead = j < t.length ? t[j] : null;
          if (/[^ \t]$/.test(last) && this.wouldFuse(last, ahead)) out.push(" ");
        }
      } else if (k === 2) {  // CR
        line = false;
        quote = "";
        if (!compress) {
          // CR LF and then the indentation: a line break an edit box shows as one.
          out.push("\r\n" + this.tabs(level));
          if (next == "\n") i++;
        }
      } else if (plain && k === 3) {
        out.push("function ");
      } else if (plain && k === 4) {
        out.push("for");
        forHead = true;
      } else if (plain && k === 5) {
        out.push(tok);
      } else if (plain && k === 6) {
        if (compress || forHead) out.push(";");
        else out.push(";" + (next == "\r" ? "" : "\r\n") + this.tabs(level));
      } else if (plain && k === 7) {
        forHead = false;
        if (compress) {
          out.push("{");
        } else if (style == 0 || (style == 1 && this.restricted["~" + previous])) {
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
      } else if (plain && k === 8) {
        if (compress) {
          out.push(next == ";" ? "}" : "};");
        } else {
          level--;
          out.push("\r\n" + this.tabs(level) + "}");
        }
      } else if (plain && k === 9) {
        out.push(tok);
      } else if (plain && k === 10) {
        out.push(tok + " ");
      } else if (plain && k === 11) {
        out.push(" in ");
      } else if (!comment && k === 12) {  // quotes
        out.push(tok);
        if (quote == "") quote = tok;
        else if (quote == tok) quote = "";
      } else if (k === 13) {
        // A backslash takes the next token with it, so an escaped quote never ends a string.
        if (!drop) out.push(tok);
        if (next != null) {
          c = next.charCodeAt(0);
          if (c >= 32 && c <= 127) {
            if (!drop) out.push(next);
            i++;
          }
        }
      } else if (plain && k === 14 && (next == "*" || next == "/")) {
        if (next == "*") block = true;
        else line = true;
        if (!compress) out.push("/" + next);
        i++;
      } else if (plain && k === 14 && (previous == null || this.regexAfter["~" + previous])) {
        // A regular expression is copied as it stands, up to its closing "/" outside a
        // character class; a line break ends it in any case.
        out.push(tok);
        inClass = false;
        for (j = i + 1; j < t.length && t[j] != "\r" && t[j] != "\n"; j++) {
          out.push(t[j]);
          if (t[j] == "\\" && j + 1 < t.length && t[j + 1] != "\r" && t[j + 1] != "\n") out.push(t[++j]);
          else if (t[j] == "[") inClass = true;
          else if (t[j] == "]") inClass = false;
          else if (t[j] == "/" && !inClass) break;
        }
        i = j < t.length && t[j] == "/" ? j : j - 1;
        tok = "/x/";  // a value: a "/" after it divides
      } else if (block && quote == "" && !line && k === 15 && next == "/") {
        block = false;
        if (!compress) out.push("*/");
        i++;
      } else if (!drop) {
        out.push(tok);
      }
      if (plain && !block && !line && k !== 1 && k !== 2 && tok != "\n") previous = tok;
    }
    return out.join("");
  }
};

function go(code, type, style) {
  return JsFormatter.format(code, type, style);
}
)JS";

std::optional<qm::Text> FormatScript(const qm::Text& code, int type, int style) {
  // One engine for the program's life: Wine's script control keeps megabytes of every engine
  // that ran a procedure, however it is released. The formatter keeps no state between calls.
  static ScriptHost host;
  static bool loaded = false;
  if (!host.Created()) return std::nullopt;
  if (!loaded) {
    host.ExecuteStatement(JsFormatter);
    if (host.Failed()) return std::nullopt;
    loaded = true;
  }
  qm::Text result = host.RunMixed("go", code, type, style, {}, {});
  if (host.Failed()) return std::nullopt;
  return result;
}

}  // namespace app
