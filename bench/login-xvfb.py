#!/usr/bin/env python3
"""Login to the sales window, measured in the real program on a real X server.

Starts Xvfb, starts the program (build/src/veldkas) on a copy of the year
store (200,000 products, 300,000 receipts, 448 bound quick buttons) with
settings and a runtime folder of its own, and logs in with the delivered
password ("1", then "SISTEME GIR") by clicks that xdotool sends through the X
server, as a finger on a touch screen would. Each login is timed from the
moment the program's main thread wakes for the login key to the moment the X
server reports the whole sales window drawn: the script watches the drawing
on every top-level window of the program through the X server's DAMAGE
extension and takes the server's time of the report that completes the
window's area. The main thread's CPU time (/proc/PID/task/PID/schedstat, in
nanoseconds) is read every millisecond: the start is its first rise after the
click, and the CPU time of a login is what it used until the window was
painted. Beside these it gives when the main thread fell idle (its last rise
before a quiet spell of --quiet, default 150 ms, once the window was painted;
the sales window's clock and blinking warnings wake the thread for a fraction
of a millisecond every third of a second and do not end a spell that short)
and the pages the program touched for the first time.

Each program start gives --logins logins: the first after the start, the rest
after a logout (a double click on the user's name in the sales window's status
bar). Prints every login and the medians, with the load average.

    python3 bench/login-xvfb.py [--build build-bench] [--cores 0,1] [--starts 3]
        [--logins 3] [--screen 1366x768] [--display :99] [--program PATH]

--cores pins Xvfb and the program to those cores (taskset -c), as on a
two-core till; without it they run on every core. The script builds the
program (target veldkas) in the build directory, configuring one with the
benchmarks on when there is none, and makes the year store with bench_store
when $VELD_BENCH_DIR (default /tmp/veldkas-bench) has none. --program times
another build instead (its libraries beside it), to compare two builds.
Needs xvfb, xdotool, taskset (util-linux) and Debian's python3-xlib.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

try:
    import Xlib.error
    from Xlib import X, display as xdisplay
    from Xlib.ext import damage
except ImportError:
    sys.exit('needs the Python X library (Debian: python3-xlib, for /usr/bin/python3)')

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..'))


def run(*args, **kw):
    return subprocess.run(args, check=True, **kw)


def build(build_dir, store):
    if not os.path.exists(os.path.join(build_dir, 'CMakeCache.txt')):
        run('cmake', '-S', ROOT, '-B', build_dir, '-G', 'Ninja', '-DVELD_BENCH=ON',
            '-DCMAKE_BUILD_TYPE=RelWithDebInfo', '-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG',
            stdout=subprocess.DEVNULL)
    targets = ['veldkas'] + ([] if os.path.exists(store) else ['bench_store'])
    jobs = os.environ.get('VELD_JOBS', str(os.cpu_count() or 2))
    run('cmake', '--build', build_dir, '--parallel', jobs, '--target', *targets, stdout=subprocess.DEVNULL)
    if not os.path.exists(store):
        print('making the year store (once) ...', file=sys.stderr)
        run(os.path.join(build_dir, 'bench', 'bench_store'), '--benchmark_filter=OpenDataModule/large$',
            stdout=subprocess.DEVNULL)


def cpu_ns(pid):
    with open(f'/proc/{pid}/task/{pid}/schedstat') as f:
        return int(f.read().split()[0])


def minor_faults(pid):
    """Pages the program touched for the first time (all its threads)."""
    with open(f'/proc/{pid}/stat') as f:
        return int(f.read().rsplit(')', 1)[1].split()[7])


def load():
    with open('/proc/loadavg') as f:
        return f.read().split()[0]


def covers(rects, w, h):
    """Whether the rectangles (x, y, w, h) together cover (0, 0, w, h)."""
    xs = sorted({0, w} | {min(max(r[0], 0), w) for r in rects} | {min(max(r[0] + r[2], 0), w) for r in rects})
    ys = sorted({0, h} | {min(max(r[1], 0), h) for r in rects} | {min(max(r[1] + r[3], 0), h) for r in rects})
    for x0, x1 in zip(xs, xs[1:]):
        for y0, y1 in zip(ys, ys[1:]):
            if not any(r[0] <= x0 and x1 <= r[0] + r[2] and r[1] <= y0 and y1 <= r[1] + r[3] for r in rects):
                return False
    return True


class PaintWatch:
    """What the X server reports drawn on each top-level window (DAMAGE).

    A damage object is made for each top-level window as soon as the server
    reports it created, before the program can map and draw it. Each report
    is kept with the server's time of it, turned into this process's
    monotonic clock: both are the system's monotonic clock in Xvfb, and the
    difference is measured at the start all the same.
    """

    def __init__(self, display_name):
        self.d = xdisplay.Display(display_name)
        if not self.d.has_extension('DAMAGE'):
            raise RuntimeError('the X server has no DAMAGE extension')
        self.d.damage_query_version()
        self.damage_event = self.d.query_extension('DAMAGE').first_event + damage.DamageNotifyCode
        # A window gone before its damage object was made is no error here.
        self.d.set_error_handler(lambda *a: None)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask | X.PropertyChangeMask)
        self.atom = self.d.intern_atom('_VELD_BENCH_SAAT')
        self.lock = threading.Lock()
        self.reports = {}  # window id -> [(monotonic seconds, x, y, width, height, window width, height)]
        self.offset_ms = self.calibrate()
        threading.Thread(target=self.run, daemon=True).start()

    def calibrate(self):
        """Server milliseconds minus monotonic milliseconds, from the closest of a few round trips."""
        best = None
        for _ in range(7):
            t0 = time.monotonic()
            self.root.change_property(self.atom, self.atom, 8, b'x')
            self.d.flush()
            while True:
                e = self.d.next_event()
                if e.type == X.PropertyNotify and e.atom == self.atom:
                    break
            t1 = time.monotonic()
            if best is None or t1 - t0 < best[0]:
                best = (t1 - t0, e.time - (t0 + t1) / 2 * 1000)
        return best[1]

    def monotonic(self, server_ms):
        """A server time as this process's monotonic seconds (server times wrap at 2^32 ms)."""
        now = time.monotonic() * 1000
        d = (server_ms - self.offset_ms - now + 2 ** 31) % 2 ** 32 - 2 ** 31
        return (now + d) / 1000

    def run(self):
        while True:
            try:
                e = self.d.next_event()
            except Xlib.error.ConnectionClosedError:
                return  # the server ended with the run
            if e.type == X.CreateNotify:
                e.window.damage_create(damage.DamageReportRawRectangles)
                self.d.flush()
            elif e.type == self.damage_event:
                a, g = e.area, e.drawable_geometry
                with self.lock:
                    self.reports.setdefault(e.drawable.id, []).append(
                        (self.monotonic(e.timestamp), a.x, a.y, a.width, a.height, g.width, g.height))

    def painted(self, window, since):
        """When the window's whole area had been reported drawn since `since`, or None."""
        with self.lock:
            reports = [r for r in self.reports.get(window, []) if r[0] >= since]
        rects = []
        for t, x, y, w, h, ww, wh in reports:
            rects.append((x, y, w, h))
            if min(r[0] for r in rects) <= 0 and min(r[1] for r in rects) <= 0 \
                    and max(r[0] + r[2] for r in rects) >= ww and max(r[1] + r[3] for r in rects) >= wh \
                    and covers(rects, ww, wh):
                return t
        return None


class Till:
    def __init__(self, args, env, workdir):
        self.args = args
        self.env = env
        cmd = [args.program]
        if args.cores:
            cmd = ['taskset', '-c', args.cores] + cmd
        self.log = open(os.path.join(workdir, 'veldkas.log'), 'ab')
        self.proc = subprocess.Popen(cmd, cwd=workdir, env=env, stdout=self.log, stderr=subprocess.STDOUT)
        # taskset execs the program: the pid is the program's own.
        self.pid = self.proc.pid

    def xdotool(self, *a):
        return subprocess.run(('xdotool',) + a, env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def window(self, name, timeout=120):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError('the program ended; see veldkas.log')
            r = subprocess.run(['xdotool', 'search', '--onlyvisible', '--pid', str(self.pid), '--name', name],
                               env=self.env, capture_output=True, text=True)
            # The search also matches windows whose name does not hold the
            # text (the login window's, for "POS"): each name is read again.
            for i in r.stdout.split():
                n = subprocess.run(['xdotool', 'getwindowname', i], env=self.env, capture_output=True, text=True)
                if name in n.stdout:
                    return i
            time.sleep(0.02)
        raise RuntimeError(f'no window "{name}" within {timeout} s')

    def geometry(self, win):
        out = self.xdotool('getwindowgeometry', '--shell', win)
        g = dict(line.split('=', 1) for line in out.split())
        return int(g['X']), int(g['Y']), int(g['WIDTH']), int(g['HEIGHT'])

    def settle(self, quiet=0.5, timeout=60):
        """Waits until the main thread has not run for `quiet` seconds."""
        deadline = time.monotonic() + timeout
        last, since = cpu_ns(self.pid), time.monotonic()
        while time.monotonic() < deadline:
            time.sleep(0.005)
            now = cpu_ns(self.pid)
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return
        raise RuntimeError('the program never fell idle')

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.log.close()


def login_key_points(x, y, w, h, screen_w):
    """Centres of the "1" key and the login key of the login window."""
    # The window scales its 1000-pixel design by this factor (GirisOlcegi).
    if screen_w == 1024:
        f = 1024.0 / 817.0
    elif 1028 <= screen_w <= 2566:
        f = screen_w / 1000.0
    elif screen_w >= 2567:
        f = screen_w / 1335.0
    else:
        f = 1.0
    one = (x + round(90 * f), y + round(122 * f))
    enter = (x + round(298 * f), y + round(433 * f))
    return one, enter


def timed_login(till, enter, quiet, paints):
    """Clicks the login key; returns (seconds until the sales window was painted,
    CPU seconds of the main thread by then, seconds until the main thread fell idle,
    pages first touched)."""
    found = {}

    def watch():
        found['window'] = int(till.window('POS'))

    till.xdotool('mousemove', str(enter[0]), str(enter[1]))
    till.settle(0.3)
    before = cpu_ns(till.pid)
    faults = minor_faults(till.pid)
    watcher = threading.Thread(target=watch, daemon=True)
    watcher.start()
    clicked = time.monotonic()
    till.xdotool('click', '1')
    # Start: the main thread's first run after the click was sent. This poll
    # may see it late on a busy machine, so the start is put back by the CPU
    # time the thread had already used when it was seen: a start too early
    # rather than too late.
    start = None
    while start is None:
        c = cpu_ns(till.pid)
        if c != before:
            start = time.monotonic() - (c - before) / 1e9
        else:
            time.sleep(0.0005)
    samples = [(start, before), (time.monotonic(), c)]
    last_cpu, last_rise = c, time.monotonic()
    painted = None
    while True:
        time.sleep(0.001)
        c = cpu_ns(till.pid)
        t = time.monotonic()
        samples.append((t, c))
        if c != last_cpu:
            last_cpu, last_rise = c, t
        if painted is None and 'window' in found:
            painted = paints.painted(found['window'], clicked)
        if painted is not None and t - last_rise >= quiet and t - painted >= quiet:
            cpu_then = max(cpu for when, cpu in samples if when <= max(painted, start))
            return painted - start, (cpu_then - before) / 1e9, last_rise - start, minor_faults(till.pid) - faults
        if t - start > 120:
            raise RuntimeError('the sales window was not painted within 120 s')


def main():
    p = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    p.add_argument('--build', default=os.path.join(ROOT, 'build-bench'))
    p.add_argument('--cores', default='')
    p.add_argument('--starts', type=int, default=3)
    p.add_argument('--logins', type=int, default=3)
    p.add_argument('--screen', default='1366x768')
    p.add_argument('--display', default=':99')
    p.add_argument('--quiet', type=float, default=0.15)
    p.add_argument('--keep', action='store_true', help='keep the working folder')
    p.add_argument('--program', help='another build of the program to time (its libraries beside it); '
                   'default: the build directory\'s, built first')
    args = p.parse_args()
    args.build = os.path.abspath(args.build)

    bench_dir = os.environ.get('VELD_BENCH_DIR', '/tmp/veldkas-bench')
    store = os.path.join(bench_dir, 'large', 'veritabani.mdb')
    if args.program:
        args.program = os.path.abspath(args.program)
    else:
        build(args.build, store)
        args.program = os.path.join(args.build, 'src', 'veldkas')

    work = tempfile.mkdtemp(prefix='veld-login-')
    shutil.copyfile(store, os.path.join(work, 'veritabani.mdb'))
    os.makedirs(os.path.join(work, 'ayarlar'))
    os.makedirs(os.path.join(work, 'runtime'), mode=0o700)
    # A runtime folder of its own: the single-instance lock lives there, and a
    # till already running for this user must not stop the one measured.
    env = dict(os.environ, DISPLAY=args.display, XDG_CONFIG_HOME=os.path.join(work, 'ayarlar'),
               XDG_RUNTIME_DIR=os.path.join(work, 'runtime'), LD_LIBRARY_PATH=os.path.dirname(args.program))
    env.pop('QT_QPA_PLATFORM', None)
    screen_w, screen_h = (int(v) for v in args.screen.split('x'))

    xcmd = ['Xvfb', args.display, '-screen', '0', f'{args.screen}x24', '-nolisten', 'tcp']
    if args.cores:
        xcmd = ['taskset', '-c', args.cores] + xcmd
    xvfb = subprocess.Popen(xcmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    times, cpus, firsts, idles = [], [], [], []
    try:
        time.sleep(1.0)
        if xvfb.poll() is not None:
            raise RuntimeError(f'Xvfb did not start on {args.display}')
        paints = PaintWatch(args.display)
        print(f'# {args.screen}, cores {args.cores or "all"}, {args.starts} starts x {args.logins} logins, '
              f'quiet {args.quiet * 1000:.0f} ms, load {load()}')
        for s in range(args.starts):
            till = Till(args, env, work)
            try:
                win = till.window('VELDKAS GIRIS')
                till.settle()
                one, enter = login_key_points(*till.geometry(win), screen_w)
                for i in range(args.logins):
                    if i > 0:
                        # Logout: double click on the user's name, bottom left.
                        sales = till.window('POS')
                        x, y, w, h = till.geometry(sales)
                        till.xdotool('mousemove', str(x + 40), str(y + h - 8))
                        till.settle(0.25)
                        till.xdotool('click', '--repeat', '2', '--delay', '80', '1')
                        till.settle()
                    till.xdotool('mousemove', str(one[0]), str(one[1]))
                    till.settle(0.2)
                    till.xdotool('click', '1')
                    till.settle(0.3)
                    wall, cpu, idle, faults = timed_login(till, enter, args.quiet, paints)
                    l = load()
                    print(f'start {s + 1} login {i + 1}: {wall * 1000:7.1f} ms to the sales window painted, '
                          f'{cpu * 1000:7.1f} ms CPU of the main thread by then, main thread idle at '
                          f'{idle * 1000:7.1f} ms, {faults} pages first touched, load {l}', flush=True)
                    times.append(wall)
                    cpus.append(cpu)
                    idles.append(idle)
                    if i == 0:
                        firsts.append(wall)
                    # The sales window's clock and warnings tick every third of a second.
                    till.settle(0.25)
            finally:
                till.stop()
        print(f'median of {len(times)} logins: {statistics.median(times) * 1000:.0f} ms to the sales window '
              f'painted ({min(times) * 1000:.0f}-{max(times) * 1000:.0f}), {statistics.median(cpus) * 1000:.0f} ms '
              f'CPU; first after a start: {statistics.median(firsts) * 1000:.0f} ms; main thread idle at '
              f'{statistics.median(idles) * 1000:.0f} ms; load {load()}')
    finally:
        xvfb.terminate()
        xvfb.wait()
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f'working folder kept: {work}')


if __name__ == '__main__':
    main()
