#!/usr/bin/env python3
"""Runs the console demo on a pseudo-terminal and prints two figures: the CPU
time of a 10-second wait for a key, and the bytes sent to the terminal when
one 20-character text changes on an otherwise unchanged screen."""
import fcntl, os, pty, select, struct, sys, termios, time

demo = sys.argv[1]

def spawn(*args):
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 30, 100, 0, 0))
        os.environ["TERM"] = "xterm-256color"
        os.execv(demo, [demo, *args])
    return pid, fd

def read_until_quiet(fd, quiet=0.5, limit=15.0):
    data, end = b"", time.time() + limit
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], quiet)
        if not r:
            break
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            break
        if not chunk:
            break
        data += chunk
    return data

pid, fd = spawn("--bytes")
read_until_quiet(fd)
os.write(fd, b"x")
changed = read_until_quiet(fd)
os.write(fd, b"q")
read_until_quiet(fd)
os.waitpid(pid, 0)
print(f"bytes sent for one changed 20-character text: {len(changed)}")

pid, fd = spawn("--wait", "10")
out = read_until_quiet(fd, quiet=12, limit=20)
os.waitpid(pid, 0)
for line in out.decode("utf-8", "replace").splitlines():
    if "CPU while waiting" in line:
        print(line[line.index("CPU while waiting"):].strip())
