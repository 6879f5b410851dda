"""The functions of a WebAssembly module that can be on the stack when it sleeps, one a
line, for Emscripten's ASYNCIFY_ONLY: Asyncify then instruments those alone, not every
function that makes an indirect call.

asyncify_only.py WASM_DIS MODULE.wasm LIST SLEEPING_IMPORT...

The module is one linked with names (--profiling-funcs) and with Asyncify instrumenting
nothing, so that its functions are the ones the real link instruments. A function can
sleep when it calls a sleeping import or a function that can sleep:
- directly, or through an invoke_* trampoline (the exceptions' way of calling) whose
  table index is a constant;
- through any other indirect call (virtual functions, function pointers, std::function,
  an invoke_* of a computed index), when a function of the same signature whose table
  index the module holds anywhere else (in its data, as vtables and pointers are, or
  as a constant in its code) can sleep.
The second rule is what makes the list sound without knowing where a pointer points:
a pointer to a function is its table index, and it comes from one of those places."""
import re
import subprocess
import sys

WASM_LETTERS = {'i32': 'i', 'i64': 'j', 'f32': 'f', 'f64': 'd'}


def signature(params, result):
    """Emscripten's letters for a function type: the result, then the parameters."""
    return (WASM_LETTERS[result] if result else 'v') + ''.join(WASM_LETTERS[p] for p in params)


def unescape(name):
    """A name as the text format writes it ($a\\28b\\29) as the name section has it."""
    return re.sub(r'\\([0-9a-fA-F]{2})', lambda m: chr(int(m.group(1), 16)), name)


def type_letters(text):
    params = re.findall(r'\(param ([^)]*)\)', text)
    params = [t for group in params for t in group.split() if not t.startswith('$')]
    result = re.search(r'\(result ([^)]*)\)', text)
    return signature(params, result.group(1).strip() if result else None)


def string_bytes(text):
    """The bytes of a text-format string's contents."""
    out, i = bytearray(), 0
    simple = {'t': 9, 'n': 10, 'r': 13, '"': 34, "'": 39, '\\': 92}
    while i < len(text):
        c = text[i]
        if c == '\\':
            if text[i + 1] in simple:
                out.append(simple[text[i + 1]])
                i += 2
            else:
                out.append(int(text[i + 1:i + 3], 16))
                i += 3
        else:
            out.extend(c.encode())
            i += 1
    return bytes(out)


def read_module(lines):
    """The module's types, imports, table and functions, and the numbers that its data
    and code hold where a table index could be taken: a function whose index appears
    nowhere else than as an invoke's constant callee is never called through a pointer."""
    types, imports, table, functions = {}, {}, {}, {}
    numbers = set()
    current = None
    for number, line in enumerate(lines):
        if current is not None or line.startswith(' (data '):
            after_invoke = number > 0 and re.search(r'\(call \$(?:legalimport\$)?invoke_\w+$',
                                                    lines[number - 1])
            if not after_invoke:
                numbers.update(int(n) for n in re.findall(r'\(i32\.const (\d+)\)', line))
        if line.startswith(' (type '):
            found = re.match(r' \(type (\$\S+) \(func(.*)\)\)$', line)
            if found:
                types[found.group(1)] = type_letters(found.group(2))
        elif line.startswith(' (import '):
            found = re.search(r'\(func (\$\S+)(.*)\)\)$', line)
            if found:
                imports[found.group(1)] = type_letters(found.group(2))
        elif line.startswith(' (elem '):
            found = re.match(r' \(elem (?:\(table \$\S+\) )?\(i32\.const (\d+)\)(?: func)?((?: \$\S+)*)\)$',
                             line)
            if not found:
                raise SystemExit('asyncify_only: an element segment it cannot read: ' + line[:80])
            for index, name in enumerate(found.group(2).split()):
                table[int(found.group(1)) + index] = name
        elif line.startswith(' (func '):
            found = re.match(r' \(func (\$\S+)(?: \(type (\$\S+)\))?(.*)$', line)
            letters = types[found.group(2)] if found.group(2) else type_letters(found.group(3))
            current = {'type': letters, 'calls': set(), 'table_calls': set(), 'indirect': set()}
            functions[found.group(1)] = current
        elif line.startswith(' (data '):
            current = None
            found = re.match(r' \(data (?:\$\S+ )?\(i32\.const (\d+)\) "(.*)"\)$', line)
            if found:
                start, data = int(found.group(1)), string_bytes(found.group(2))
                for at in range((-start) % 4, len(data) - 3, 4):
                    numbers.add(int.from_bytes(data[at:at + 4], 'little'))
        elif line.startswith(' (') and not line.startswith(' (func'):
            current = None
        elif current is not None:
            call = re.search(r'\(call (\$\S+)$', line) or re.search(r'\(call (\$\S+)\)', line)
            if call:
                target = call.group(1)
                invoke = re.match(r'\$(?:legalimport\$)?invoke_(\w+)$', target)
                if invoke:
                    following = lines[number + 1].strip() if number + 1 < len(lines) else ''
                    constant = re.match(r'\(i32\.const (\d+)\)$', following)
                    if constant:
                        current['table_calls'].add(int(constant.group(1)))
                    else:
                        current['indirect'].add(invoke.group(1))
                else:
                    current['calls'].add(target)
            indirect = re.search(r'\(call_indirect (?:\$\S+ )?\(type (\$\S+)\)', line)
            if indirect:
                current['indirect'].add(types[indirect.group(1)])
    return imports, table, functions, numbers


# The runtime's own functions whose pointer calls reach only the runtime: the allocator's
# new-handler, the exception and cast machinery, the formatted output's writers and
# converters, the error categories. None of them calls back into the program, so their
# indirect calls are not taken as a way to a sleeper.
RUNTIME_ONLY = re.compile(
    r'\$(operator\\20new|operator\\20delete|__cxa_|__cxxabiv1::|__dynamic_cast|'
    r'std::terminate|std::__2::__throw_|std::__2::__libcpp_allocate|'
    r'[a-z_]*printf|printf_core|fmt_fp|pop_arg|out$|pad$|'
    r'__fwritex|__stdio_|__towrite|__overflow|fwrite|fputs|'
    r'std::__2::(error_category|__generic_error_category|__system_error_category|'
    r'system_error|error_code)::)')


def sleepers(imports, table, functions, numbers, sleeping_imports):
    roots = {name for name in imports if unescape(name[1:]) in sleeping_imports}
    # The functions an indirect call of a computed index may reach.
    in_table = {name for index, name in table.items() if index in numbers}
    sleeping = set()
    sleeping_signatures = set()
    changed = True
    while changed:
        changed = False
        for name, function in functions.items():
            if name in sleeping:
                continue
            if (function['calls'] & (sleeping | roots)
                    or any(table.get(i) in sleeping for i in function['table_calls'])
                    or (function['indirect'] & sleeping_signatures
                        and not RUNTIME_ONLY.match(name))):
                sleeping.add(name)
                if name in in_table:
                    sleeping_signatures.add(function['type'])
                changed = True
    return sleeping


def listed(name):
    """A name as Emscripten's list takes it. Emscripten reads a dot as a blank, so a dot
    and the number after it (".1", " (.970)" of a name made unique, "..." of a variadic
    function) go as the wildcard, whatever the number is in the link that uses the list.
    (This Binaryen fails on a name that ends where a wildcard stands with more after
    it: "NAME.1" as "NAME*1" would, beside a function NAME.)"""
    name = re.sub(r'\.\d*', '*', name)
    # Binaryen keeps the brackets of a listed name together and refuses a name whose
    # brackets do not pair up (a demangled cast); such a name goes as its start up to the
    # first bracket, with the wildcard after, which takes in every name so begun.
    if any(name.count(a) != name.count(b) for a, b in ('()', '<>', '[]', '{}')):
        name = re.split(r'[(<\[{]', name, 1)[0] + '*'
    return name


def main():
    wasm_dis, module, out, *sleeping_imports = sys.argv[1:]
    text = subprocess.run([wasm_dis, module], check=True, capture_output=True, text=True).stdout
    imports, table, functions, numbers = read_module(text.split('\n'))
    if not functions or not table:
        raise SystemExit('asyncify_only: no functions or no table in ' + module)
    sleeping = sleepers(imports, table, functions, numbers, set(sleeping_imports))
    names = sorted({listed(unescape(name[1:])) for name in sleeping})
    with open(out, 'w') as listing:
        listing.write(''.join(name + '\n' for name in names))
    print('asyncify_only: %d of %d functions can sleep' % (len(names), len(functions)))


if __name__ == '__main__':
    main()
