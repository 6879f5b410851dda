#!/usr/bin/env python3
"""Runs a command and fails when it leaves a process running.

    no_leftovers.py COMMAND [ARGUMENT...]

The command runs with this process as its child subreaper (Linux's
PR_SET_CHILD_SUBREAPER): whatever it starts, however it detaches (a daemon's
double fork, setsid, a tmux server, a browser's launcher script), stays a
descendant of this process, and nothing else is. Once the command has ended,
the processes still left get a few seconds to end by themselves; those that
do not are named on the standard error, with their command lines, and then
killed, each by its own id, and the exit status is 1 (or the command's own, if
it failed). Needs no systemd, no cgroups and no root.
"""
import ctypes
import os
import signal
import subprocess
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
GRACE_SECONDS = 5.0


def children_of(parents):
    """The live processes whose parent is one of `parents`, with their command lines."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                stat = f.read()
            # The command name is in parentheses and may hold anything: split after it.
            fields = stat[stat.rindex(b")") + 2 :].split()
            state, parent = fields[0], int(fields[1])
            if parent not in parents or state == b"Z":
                continue
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().replace(b"\0", b" ").strip().decode(errors="replace")
            found[int(entry)] = command or stat[stat.index(b"(") : stat.rindex(b")") + 1].decode(errors="replace")
        except (OSError, ValueError, IndexError):
            continue  # gone meanwhile
    return found


def descendants():
    """Every live process below this one, by id."""
    found, parents = {}, {os.getpid()}
    while parents:
        level = children_of(parents)
        level = {pid: command for pid, command in level.items() if pid not in found}
        found.update(level)
        parents = set(level)
    return found


def reap():
    """Collects the exit of every orphan that was handed to this process and has ended."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        print(f"no_leftovers: cannot become a subreaper: {os.strerror(ctypes.get_errno())}", file=sys.stderr)
        return 1
    # Ctrl-C reaches the command too: this process waits for it to end and
    # then looks, rather than going first. (A handler, unlike an ignored
    # signal, is not inherited across exec.)
    signal.signal(signal.SIGINT, lambda *_: None)
    command = subprocess.Popen(argv[1:])
    signal.signal(signal.SIGTERM, lambda *_: command.send_signal(signal.SIGTERM))
    # Wait for the command, reaping the orphans it leaves on the way.
    while True:
        try:
            pid, status = os.waitpid(-1, 0)
        except InterruptedError:
            continue
        if pid == command.pid:
            code = os.waitstatus_to_exitcode(status)
            break
    deadline = time.monotonic() + GRACE_SECONDS
    while True:
        reap()
        left = descendants()
        if not left or time.monotonic() >= deadline:
            break
        time.sleep(0.1)
    if code < 0:
        code = 128 - code  # ended by a signal
    if not left:
        return code
    print(f"no_leftovers: {len(left)} process(es) started by `{' '.join(argv[1:])}` still running:", file=sys.stderr)
    for pid, line in sorted(left.items()):
        print(f"  {pid} {line[:200]}", file=sys.stderr)
    for pid in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass
    time.sleep(0.2)
    reap()
    return code if code > 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
