#include "frontends/terminal/parameter_string.h"

#include <cstddef>
#include <cstring>

namespace platform::terminfo {

namespace {

// Past the part that a conditional skips: to just after the %e of this level
// (when `to_else`) or its %;. Null where the form ends first.
const char* Skip(const char* p, bool to_else) {
  int level = 0;
  while (*p != 0) {
    if (*p++ != '%') continue;
    char c = *p;
    if (c == 0) return nullptr;
    ++p;
    if (c == '?') {
      ++level;
    } else if (c == ';') {
      if (level == 0) return p;
      --level;
    } else if (c == 'e' && level == 0 && to_else) {
      return p;
    }
  }
  return nullptr;
}

}  // namespace

bool FillParameters(const char* form, int first, int second, std::string& out) {
  int parameters[2] = {first, second};
  constexpr int kDepth = 16;
  long stack[kDepth];
  int depth = 0;
  std::size_t kept = out.size();
  auto fail = [&out, kept] {
    out.resize(kept);
    return false;
  };
  // An empty stack gives 0, as curses' does.
  auto pop = [&stack, &depth]() -> long { return depth > 0 ? stack[--depth] : 0; };
  auto push = [&stack, &depth](long value) {
    if (depth == kDepth) return false;
    stack[depth++] = value;
    return true;
  };
  // Curses takes a form that names no parameter but uses some as an old one
  // of termcap's, its parameters on the stack: left to curses.
  if (std::strstr(form, "%p") == nullptr) {
    for (const char* q = std::strchr(form, '%'); q != nullptr; q = std::strchr(q + 2, '%'))
      if (q[1] != '%') return false;
  }
  const char* p = form;
  while (*p != 0) {
    if (*p != '%') {
      out.push_back(*p++);
      continue;
    }
    char c = p[1];
    if (c == 0) return fail();
    p += 2;
    switch (c) {
      case '%':
        out.push_back('%');
        break;
      case 'd':
        out += std::to_string(pop());
        break;
      case 'c': {
        // A NUL cannot go in a string: curses sends 0200 instead.
        char byte = static_cast<char>(pop());
        out.push_back(byte == 0 ? '\200' : byte);
        break;
      }
      case 'p':
        if (*p < '1' || *p > '2' || !push(parameters[*p - '1'])) return fail();
        ++p;
        break;
      case 'i':
        ++parameters[0], ++parameters[1];
        break;
      case '{': {
        long value = 0;
        bool digits = false;
        while (*p >= '0' && *p <= '9') value = value * 10 + (*p++ - '0'), digits = true;
        if (!digits || *p != '}' || !push(value)) return fail();
        ++p;
        break;
      }
      case '\'':
        if (p[0] == 0 || p[1] != '\'' || !push(static_cast<unsigned char>(p[0]))) return fail();
        p += 2;
        break;
      case '+':
      case '-':
      case '*':
      case '/':
      case 'm':
      case '&':
      case '|':
      case '^':
      case '=':
      case '<':
      case '>':
      case 'A':
      case 'O': {
        long b = pop(), a = pop(), value = 0;
        switch (c) {
          case '+':
            value = a + b;
            break;
          case '-':
            value = a - b;
            break;
          case '*':
            value = a * b;
            break;
          case '/':
            value = b != 0 ? a / b : 0;
            break;
          case 'm':
            value = b != 0 ? a % b : 0;
            break;
          case '&':
            value = a & b;
            break;
          case '|':
            value = a | b;
            break;
          case '^':
            value = a ^ b;
            break;
          case '=':
            value = a == b;
            break;
          case '<':
            value = a < b;
            break;
          case '>':
            value = a > b;
            break;
          case 'A':
            value = a && b;
            break;
          default:
            value = a || b;
            break;
        }
        push(value);
        break;
      }
      case '!':
        push(!pop());
        break;
      case '~':
        push(~pop());
        break;
      case '?':
      case ';':
        break;
      case 't':
        // A false condition goes on after this level's %e, or its %;.
        if (pop() == 0 && (p = Skip(p, true)) == nullptr) return fail();
        break;
      case 'e':
        // The part that was taken ends here: on after this level's %;.
        if ((p = Skip(p, false)) == nullptr) return fail();
        break;
      default:
        return fail();
    }
  }
  return true;
}

}  // namespace platform::terminfo
