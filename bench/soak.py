#!/usr/bin/env python3
"""The soak's driver (bench/soak.sh sets up its folders): sticks plugged and pulled at
random under a running station, then the copies checked with md5sum, outside the program."""
import glob, os, random, re, signal, subprocess, sys, threading, time

STICK_MIB = 256
LIBRARY_FILES = 60          # 0.2-6 MB each, in four album folders: about 180 MB
# How long a stick stays in, drawn anew each time: half the pulls come within the first
# seconds, while the stick is emptied, copied or verified, the others after its job.
PLUGGED_SECONDS = ((0.2, 4), (4, 40))
PULLED_SECONDS = (1, 8)
SAMPLE_SECONDS = 5
STOP_LIMIT_SECONDS = 20
STATE_LINE = re.compile(r"Drive (\S.*?/) is ([A-Za-z][A-Za-z .]*?)\.*(?: in | after | - |$)")
SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")


def run(*command, check=True):
    return subprocess.run(command, check=check, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True).stdout.strip()


def make_library(folder, rng):
    block = os.urandom(8 * 1024 * 1024)
    for n in range(LIBRARY_FILES):
        album = os.path.join(folder, f"Album {n % 4 + 1}")
        os.makedirs(album, exist_ok=True)
        size = rng.randrange(200_000, 6_000_000)
        offset = rng.randrange(len(block) - size)
        with open(os.path.join(album, f"{n:02d} Track.mp3"), "wb") as f:
            f.write(block[offset:offset + size])


def write_project(path, library):
    with open(path, "w") as f:
        f.write("[TalvoCopy Project Options]\nProjectTitle=Soak\nTargetPlayer=Custom\n"
                "MultiLevelFolders=4\nInitializeDrive=2\nVerifyFileMD5=3\n"
                "DestinationSpaceWarn=0\n[TalvoCopy Project Files]\n"
                f"{library}/*.* | \\=\n")


class Stick:
    def __init__(self, work, media, n):
        self.image = os.path.join(work, f"stick{n}.img")
        self.root = os.path.join(media, f"STICK{n}") + "/"
        self.device = None
        self.pulls = self.plugs = self.plug_failures = 0
        with open(self.image, "wb") as f:
            f.truncate(STICK_MIB * 1024 * 1024)
        run("mkfs.exfat", "-L", f"SOAK{n}", self.image)

    def plug(self):
        os.makedirs(self.root, exist_ok=True)
        self.device = run("losetup", "--find", "--show", self.image)
        if subprocess.call(["mount.exfat-fuse", self.device, self.root],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL) == 0:
            self.plugs += 1
            return
        # A yank can leave a volume its driver refuses; an operator would format it again.
        self.plug_failures += 1
        run("mkfs.exfat", self.device)
        subprocess.call(["mount.exfat-fuse", self.device, self.root])
        self.plugs += 1

    def pull(self):
        subprocess.call(["umount", "-l", self.root], stderr=subprocess.DEVNULL)
        subprocess.call(["pkill", "-KILL", "-f", f"mount.exfat-fuse {self.device} "])
        subprocess.call(["losetup", "--detach", self.device], stderr=subprocess.DEVNULL)
        self.device = None
        self.pulls += 1

    def plugged(self):
        return self.device is not None


def md5sum_tree(folder):
    """md5sum itself, not the program's nor Python's reading: name -> digest."""
    out = run("sh", "-c", 'cd "$1" && find . -type f -exec md5sum {} +', "sh", folder)
    return {line[34:].removeprefix("./"): line[:32] for line in out.splitlines() if line}


def compare(stick, source):
    """Mismatching or missing source files on a stick that was last reported Complete."""
    mount = stick.root.rstrip("/") + "-check"
    os.makedirs(mount, exist_ok=True)
    device = run("losetup", "--find", "--show", "--read-only", stick.image)
    try:
        if subprocess.call(["mount.exfat-fuse", "-o", "ro", device, mount]) != 0:
            return len(source)
        copy = md5sum_tree(mount)
        return sum(1 for name, digest in source.items() if copy.get(name) != digest)
    finally:
        subprocess.call(["umount", mount])
        subprocess.call(["losetup", "--detach", device])
        os.rmdir(mount)


class Station:
    def __init__(self, cli, project, media, log):
        # A small quarantine: with ASan's default of 256 MiB of freed memory held back, the
        # memory curve would show the quarantine filling instead of the station.
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   ASAN_OPTIONS="detect_leaks=1:quarantine_size_mb=16",
                   UBSAN_OPTIONS="print_stacktrace=1")
        self.log = open(log, "w")
        self.process = subprocess.Popen(
            [cli, "station", "--yes", project, "--mode", "fast-copy", "--volumes-below", media],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        self.states, self.completions, self.sanitizer = {}, 0, []
        self.ready = threading.Event()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.process.stdout:
            self.log.write(line)
            if "Fast Copy Mode selected" in line:
                self.ready.set()
            if SANITIZER_REPORT.search(line):
                self.sanitizer.append(line.strip())
            if m := STATE_LINE.search(line):
                self.states[m.group(1)] = m.group(2)
                self.completions += m.group(2) == "Complete"

    def memory_kib(self):
        try:
            with open(f"/proc/{self.process.pid}/status") as f:
                return int(re.search(r"VmRSS:\s+(\d+)", f.read()).group(1))
        except (OSError, AttributeError):
            return 0

    def stop(self):
        start = time.monotonic()
        self.process.send_signal(signal.SIGTERM)
        try:
            code = self.process.wait(STOP_LIMIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
            code = None
        self.reader.join(30)
        self.log.close()
        return code, time.monotonic() - start


def soak(work, media, cli, seconds, count):
    rng = random.Random(20261214)
    library = os.path.join(work, "library")
    make_library(library, rng)
    source = md5sum_tree(library)
    project = os.path.join(work, "Soak.talvo")
    write_project(project, library)
    sticks = [Stick(work, media, n) for n in range(1, count + 1)]
    station = Station(cli, project, media, os.path.join(work, "station.log"))
    if not station.ready.wait(120):
        sys.exit("The station did not start; its output: " + os.path.join(work, "station.log"))
    start = time.monotonic()
    due = [start + rng.uniform(0, 5) for _ in sticks]
    samples, pulled_while = [], {}
    next_sample = start
    while (now := time.monotonic()) < start + seconds:
        if now >= next_sample:
            samples.append((round(now - start), station.memory_kib()))
            next_sample += SAMPLE_SECONDS
        for i, stick in enumerate(sticks):
            if now < due[i]:
                continue
            if stick.plugged():
                state = station.states.get(stick.root, "never seen")
                pulled_while[state] = pulled_while.get(state, 0) + 1
                stick.pull()
                due[i] = now + rng.uniform(*PULLED_SECONDS)
            else:
                stick.plug()
                due[i] = now + rng.uniform(*rng.choice(PLUGGED_SECONDS))
        time.sleep(0.2)
    samples.append((round(time.monotonic() - start), station.memory_kib()))
    exit_code, stop_seconds = station.stop()
    for stick in sticks:
        if stick.plugged():
            stick.pull()
    complete = [s for s in sticks if station.states.get(s.root) == "Complete"]
    mismatches = sum(compare(s, source) for s in complete)
    report(sticks, station, samples, pulled_while, complete, mismatches, len(source),
           exit_code, stop_seconds, seconds)
    ok = mismatches == 0 and exit_code == 0 and not station.sanitizer
    sys.exit(0 if ok else 1)


def report(sticks, station, samples, pulled_while, complete, mismatches, files, exit_code,
           stop_seconds, seconds):
    print(f"Soak of {seconds} s with {len(sticks)} sticks, {files} files per copy")
    print(f"  plugs {sum(s.plugs for s in sticks)}, pulls {sum(s.pulls for s in sticks)}"
          f" (volumes refused after a yank and formatted again: "
          f"{sum(s.plug_failures for s in sticks)})")
    print("  random pulls while the stick was: " +
          ", ".join(f"{k} {v}" for k, v in sorted(pulled_while.items())))
    print(f"  completions reported {station.completions}; sticks last reported Complete "
          f"{len(complete)}, compared by md5sum: {mismatches} mismatching or missing files")
    print(f"  SIGTERM: exit code {exit_code} after {stop_seconds:.1f} s "
          f"(limit {STOP_LIMIT_SECONDS} s)")
    print(f"  sanitizer reports: {len(station.sanitizer)}")
    for line in station.sanitizer[:5]:
        print("    " + line)
    print("  memory (VmRSS, MiB) by minute: " + ", ".join(
        f"{t // 60}:{t % 60:02d} {kib / 1024:.0f}" for t, kib in samples if t % 60 < SAMPLE_SECONDS
    ))
    peak = max(samples, key=lambda s: s[1])
    print(f"  memory first {samples[0][1] / 1024:.0f} MiB, peak {peak[1] / 1024:.0f} MiB at "
          f"{peak[0]} s, last {samples[-1][1] / 1024:.0f} MiB")


def cleanup(work, media):
    """Whatever a stopped run left: mounts below the media folder, loop devices of its images."""
    for line in open("/proc/self/mounts"):
        folder = line.split()[1]
        if folder.startswith(media):
            subprocess.call(["umount", "-l", folder], stderr=subprocess.DEVNULL)
    for line in run("losetup", "--list", "--noheadings", "--output", "NAME,BACK-FILE",
                    check=False).splitlines():
        name, _, back = line.partition(" ")
        if back.strip().startswith(work):
            subprocess.call(["losetup", "--detach", name])
    for folder in glob.glob(os.path.join(media, "*")):
        os.rmdir(folder)


if __name__ == "__main__":
    if sys.argv[1] == "cleanup":
        cleanup(*sys.argv[2:4])
    else:
        soak(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), int(sys.argv[6]))
