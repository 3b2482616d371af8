/*
 * Lays out or compresses JavaScript by running a JScript program, held as text in JsFormatter,
 * inside a fresh ScriptHost. That program splits the source into words (runs of non-delimiters)
 * and single delimiter characters. It then walks them once, tracking an open quote, a block or
 * line comment, a for-head and the brace level. Lines are built one at a time: each takes tabs for
 * the current level when its first piece comes and loses trailing blanks when it ends.
 * FormatScript must load the program with ExecuteStatement before it calls the go entry point
 * through RunMixed.
 */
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
    "~ ": 1, "~\t": 1, "~\r": 2, "~\n": 2, "~function": 3, "~for": 4, "~(": 5, "~)": 5, "~;": 6, "~{": 7, "~}": 8,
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
    var t = this.tokenize(String(code)), compress = type == 1, kinds = this.kinds, self = this;
    var quote = "", block = false, line = false, forHead = false, level = 0;
    var i, j, k, tok, next, comment, plain, drop, c, ahead, inClass;
    var previous = null;  // the last token of code, outside strings and comments
    // The text is made line by line. A line takes its indentation when its first piece comes
    // and loses its trailing blanks when it ends, and an empty line is written only for an
    // empty line of the source: so the layout's line breaks and the source's fall together,
    // and laying out laid-out code gives it back unchanged.
    var done = [], cur = "", indent = "", piece = "", verbatim = false, written = false;
    function put(s) {
      if (cur == "") indent = verbatim || compress ? "" : self.tabs(level);
      cur += s;
      piece = s;
      written = true;
    }
    function lineText() {
      return quote != "" ? cur : cur.replace(/[ \t]+$/, "");
    }
    // `keep` writes the line break even when the line is empty.
    function endLine(keep) {
      var text = lineText();
      if (text != "") done.push(indent + text + "\r\n");
      else if (keep) done.push("\r\n");
      cur = "";
      piece = "";
      verbatim = false;
    }
    for (i = 0; i < t.length; i++) {
      tok = t[i];
      next = i + 1 < t.length ? t[i + 1] : null;
      comment = block || line;
      plain = !comment && quote == "";
      drop = comment && compress;
      k = kinds["~" + tok];
      if (k === undefined) {
        if (!drop) put(tok);
      } else if (k === 1) {  // space or tab
        if (quote != "" || (comment && !compress)) {
          put(tok);
        } else if (!comment) {
          // Dropped, unless the tokens on either side would then read as others ("typeof x",
          // "a + ++b", "a - -b").
          for (j = i + 1; j < t.length && kinds["~" + t[j]] === 1; j++) {}
          ahead = j < t.length ? t[j] : null;
          if (/[^ \t]$/.test(piece) && this.wouldFuse(piece, ahead)) put(" ");
        }
      } else if (k === 2) {  // a line break: CR LF, CR or LF
        if (tok == "\r" && next == "\n") i++;
        if (compress) {
          if (!block) put("\n");
        } else {
          // Inside a block comment every line stays as written; elsewhere an empty source
          // line stays one empty line.
          endLine(block || !written);
          verbatim = block;
        }
        written = false;
        line = false;
        quote = "";
      } else if (plain && k === 3) {
        put("function ");
      } else if (plain && k === 4) {
        put("for");
        forHead = true;
      } else if (plain && k === 5) {
        put(tok);
      } else if (plain && k === 6) {
        put(";");
        if (!compress && !forHead) endLine(false);
      } else if (plain && k === 7) {
        forHead = false;
        if (compress) {
          put("{");
        } else if (style == 0 || (style == 1 && this.restricted["~" + previous])) {
          put("{");
          level++;
          endLine(false);
        } else if (style == 1) {
          endLine(false);
          put("{");
          level++;
          endLine(false);
        } else {
          put("{");
          level++;
        }
      } else if (plain && k === 8) {
        if (compress) {
          put(next == ";" ? "}" : "};");
        } else {
          level--;
          endLine(false);
          put("}");
        }
      } else if (plain && k === 9) {
        put(tok);
      } else if (plain && k === 10) {
        put(tok + " ");
      } else if (plain && k === 11) {
        put(cur == "" ? "in " : " in ");
      } else if (!comment && k === 12) {  // quotes
        put(tok);
        if (quote == "") quote = tok;
        else if (quote == tok) quote = "";
      } else if (k === 13) {
        // A backslash takes the next token with it, so an escaped quote never ends a string.
        if (!drop) put(tok);
        if (next != null) {
          c = next.charCodeAt(0);
          if (c >= 32 && c <= 127) {
            if (!drop) put(next);
            i++;
          }
        }
      } else if (plain && k === 14 && (next == "*" || next == "/")) {
        if (next == "*") block = true;
        else line = true;
        if (!compress) put("/" + next);
        i++;
      } else if (plain && k === 14 && (previous == null || this.regexAfter["~" + previous])) {
        // A regular expression is copied as it stands, up to its closing "/" outside a
        // character class; a line break ends it in any case.
        put(tok);
        inClass = false;
        for (j = i + 1; j < t.length && t[j] != "\r" && t[j] != "\n"; j++) {
          put(t[j]);
          if (t[j] == "\\" && j + 1 < t.length && t[j + 1] != "\r" && t[j + 1] != "\n") put(t[++j]);
          else if (t[j] == "[") inClass = true;
          else if (t[j] == "]") inClass = false;
          else if (t[j] == "/" && !inClass) break;
        }
        i = j < t.length && t[j] == "/" ? j : j - 1;
        tok = "/x/";  // a value: a "/" after it divides
      } else if (block && quote == "" && !line && k === 15 && next == "/") {
        block = false;
        if (!compress) put("*/");
        i++;
      } else if (!drop) {
        put(tok);
      }
      if (plain && !block && !line && k !== 1 && k !== 2) previous = tok;
    }
    if (lineText() != "") done.push(indent + lineText());
    return done.join("");
  }
};

function go(code, type, style) {
  return JsFormatter.format(code, type, style);
}
)JS";

// Returns nothing when the engine cannot be made, when the formatter does not load or when go
// raises an error; an empty result with no error comes back as an empty text.
std::optional<qm::Text> FormatScript(const qm::Text& code, int type, int style) {
  // A host of its own for each call, released on return, so no globals left by other scripts reach
  // the formatter and JsFormatter is defined anew every time.
  ScriptHost host;
  // Checked first because on a host without a control every later call returns early with Failed
  // still false, and its empty result would pass for an empty formatted script.
  if (!host.Created()) return std::nullopt;
  // Running the text as statements only defines the JsFormatter object and the global go function;
  // a syntax error in it sets Failed.
  host.ExecuteStatement(JsFormatter);
  // A load that failed leaves go undefined, so the call is not tried.
  if (host.Failed()) return std::nullopt;
  // Calls go(code, type, style) with two trailing empty texts that go ignores. Worked example in
  // style 1: "if(a){b;}" gives the tokens if ( a ) { b ; }. The "{" after ")" ends the line
  // "if(a)", stands on a line of its own and raises the level to 1. "b" then takes one tab and ";"
  // ends its line, and "}" lowers the level and starts a new line. The result is "if(a)", "{", a
  // tab and "b;", then "}", joined by CR LF with no break after the last line.
  qm::Text result = host.RunMixed("go", code, type, style, {}, {});
  // Failed here covers both an exception thrown inside go and a call the control could not make,
  // such as an unknown name.
  if (host.Failed()) return std::nullopt;
  // In compress mode (type 1) comments are dropped and a blank survives only where its neighbours
  // would otherwise read as other tokens, so "a = 1;" followed by a line break comes back as
  // "a=1;" and a bare LF.
  return result;
}

}  // namespace app
