#!/usr/bin/env python3
"""Counts the public data members of the game's components (classes deriving from ComponentOf in the game folders'
headers), leaving out the constants (static, constexpr) and each component's one wiring struct (`wiring`), which
are what a component may show. Lists the rest by class with -v. Usage: scripts/public_fields.py [SRC_DIR] [-v]"""
import re, sys, pathlib

FOLDERS = ["shared", "colours", "slingshots", "hazards", "course", "run", "screens", "ads", "scene", "app"]

def strip_comments(text):
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    text = re.sub(r'"(\\.|[^"\\])*"', '""', text)
    return text

def statements(body):
    """Top-level statements of a class body, with the access they stand under."""
    depth = 0
    cur = ""
    for ch in body:
        if ch == "{":
            depth += 1
            cur += ch
        elif ch == "}":
            depth -= 1
            cur += ch
            if depth == 0 and re.search(r"\)\s*(const|override|noexcept|final|\s)*\{", cur):
                yield cur.strip()  # a function with its body
                cur = ""
        elif ch == ";" and depth == 0:
            yield cur.strip()
            cur = ""
        elif ch == ":" and depth == 0 and re.fullmatch(r"\s*(public|private|protected)\s*", cur):
            yield cur.strip() + ":"
            cur = ""
        else:
            cur += ch

def top_level(s):
    """s without what stands inside <...>, (...) and {...}."""
    out, depth = "", 0
    for ch in s:
        if ch in "<({[":
            depth += 1
            if depth == 1: out += ch
        elif ch in ">)}]":
            depth -= 1
            if depth == 0: out += ch
        elif depth == 0:
            out += ch
    return out

def is_data_member(st):
    if not st or st.endswith(":"):
        return False
    first = st.split()[0]
    if first in ("static", "using", "friend", "typedef", "enum", "struct", "class", "template", "virtual",
                 "explicit", "inline", "constexpr", "~", "operator") or st.startswith("~"):
        return False
    flat = top_level(st.split("=")[0])
    if "(" in flat:  # a function or a constructor
        return False
    return True

def classes(text):
    for m in re.finditer(r"\b(class|struct)\s+(\w+)\s*(final\s*)?:\s*([^{;]*)\{", text):
        if "ComponentOf<" not in m.group(4) and "Component" not in m.group(4).split():
            if not re.search(r"\bpublic\s+Component\b", m.group(4)):
                continue
        start = m.end()
        depth, i = 1, start
        while depth and i < len(text):
            if text[i] == "{": depth += 1
            elif text[i] == "}": depth -= 1
            i += 1
        yield m.group(1), m.group(2), text[start:i - 1]

def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    src = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent / "src")
    verbose = "-v" in sys.argv
    total, comps, wired = 0, 0, 0
    for folder in FOLDERS:
        for h in sorted((src / folder).glob("*.h")):
            text = strip_comments(h.read_text())
            for kind, name, body in classes(text):
                comps += 1
                access = "public" if kind == "struct" else "private"
                fields = []
                for st in statements(body):
                    if st in ("public:", "private:", "protected:"):
                        access = st[:-1]
                        continue
                    if access == "public" and is_data_member(st):
                        field = " ".join(st.split())
                        if re.fullmatch(r"\w+ wiring", field):
                            wired += 1
                        else:
                            fields.append(field)
                total += len(fields)
                if verbose and fields:
                    print(f"{h.relative_to(src)} {name}: {len(fields)}")
                    for f in fields: print("    " + f)
    print(f"{total} public data members in {comps} components, besides constants and {wired} wiring structs")

main()
