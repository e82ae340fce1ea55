#!/usr/bin/env python3
"""The fan-out bench's driver (bench/fanout.sh sets up its folders): a source volume, sticks,
a memory cgroup, and the program against parallel cp, each from a cold source."""
import glob, os, random, resource, subprocess, sys, time

CGROUP_LIMIT = 256 * 1024 * 1024
CGROUP_ROOT = "/sys/fs/cgroup/memory"


def run(*command):
    return subprocess.run(command, check=True, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True).stdout.strip()


def attach(image):
    return run("losetup", "--find", "--show", image)


def sparse_image(path, mib):
    with open(path, "wb") as f:
        f.truncate(mib * 1024 * 1024)


def make_library(folder, mib, rng):
    """Albums of tracks of 1-10 MB, with a few small files beside: mib MiB in all."""
    block = os.urandom(16 * 1024 * 1024)
    left = mib * 1024 * 1024
    n = 0
    while left > 0:
        album = os.path.join(folder, f"Album {n // 12 + 1:02d}")
        os.makedirs(album, exist_ok=True)
        size = min(left, rng.randrange(1_000_000, 10_000_000))
        offset = rng.randrange(len(block) - size)
        name = f"{n % 12 + 1:02d} Track.mp3" if n % 5 else f"{n:03d} Notes.txt"
        if not n % 5:
            size = min(size, rng.randrange(2_000, 60_000))
        with open(os.path.join(album, name), "wb") as f:
            f.write(block[offset:offset + size])
        left -= size
        n += 1


def tree_bytes(folder):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, files in os.walk(folder)
               for f in files)


def write_project(path, library):
    with open(path, "w") as f:
        f.write("[TalvoCopy Project Options]\nProjectTitle=Fanout\nTargetPlayer=Custom\n"
                "MultiLevelFolders=4\nInitializeDrive=2\nTestDestinationDrive=0\n"
                "OverwriteFiles=2\nVerifyFileMD5=3\nVerifyFileTime=0\n"
                "DestinationSpaceWarn=0\nDestinationSpaceFree=0\n[TalvoCopy Project Files]\n"
                f"{library}/*.* | \\=\n")


def sectors_read(device):
    with open(f"/sys/block/{os.path.basename(device)}/stat") as f:
        return int(f.read().split()[2])


class Stick:
    def __init__(self, work, media, n, mib):
        self.image = os.path.join(work, f"stick{n}.img")
        self.root = os.path.join(media, f"STICK{n}") + "/"
        sparse_image(self.image, mib)
        self.device = attach(self.image)
        os.makedirs(self.root, exist_ok=True)
        self.mounted = False

    def fresh(self):
        """Formatted anew and mounted: every run starts on empty sticks."""
        self.unmount()
        run("mkfs.exfat", "-L", "FANOUT", self.device)
        run("mount.exfat-fuse", self.device, self.root)
        self.mounted = True

    def unmount(self):
        if self.mounted:
            subprocess.call(["umount", self.root])
        self.mounted = False

    def remove(self):
        self.unmount()
        subprocess.call(["losetup", "--detach", self.device])


def cold():
    """Nothing of the source (or of the sticks) left in memory, nothing left to write."""
    run("sync")
    with open("/proc/sys/vm/drop_caches", "w") as f:
        f.write("3\n")


def make_cgroup(work):
    group = os.path.join(CGROUP_ROOT, f"talvo-fanout-{os.getpid()}")
    os.makedirs(group, exist_ok=True)
    with open(os.path.join(group, "memory.limit_in_bytes"), "w") as f:
        f.write(str(CGROUP_LIMIT))
    with open(os.path.join(work, "cgroup"), "w") as f:
        f.write(group)
    return group


def in_cgroup(group):
    def enter():
        with open(os.path.join(group, "cgroup.procs"), "w") as f:
            f.write(str(os.getpid()))
    return enter


def timed(command, group, env=None):
    """Wall seconds and the CPU seconds of the command and all it started."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.monotonic()
    result = subprocess.run(command, preexec_fn=in_cgroup(group), env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    wall = time.monotonic() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, result


def measure(sticks, source_device, group, command):
    for stick in sticks:
        stick.fresh()
    cold()
    first = sectors_read(source_device)
    wall, cpu, result = timed(command, group)
    return wall, cpu, (sectors_read(source_device) - first) * 512, result


def main_run(work, media, cli, mib, counts):
    rng = random.Random(20261214)
    source_image = os.path.join(work, "source.img")
    sparse_image(source_image, mib * 5 // 4 + 64)
    source_device = attach(source_image)
    with open(os.path.join(work, "source.device"), "w") as f:
        f.write(source_device)
    run("mkfs.ext4", "-q", "-F", source_device)
    library = os.path.join(work, "source")
    os.makedirs(library)
    run("mount", source_device, library)
    make_library(library, mib, rng)
    project_bytes = tree_bytes(library)
    project = os.path.join(work, "fanout.talvo")
    write_project(project, library)
    group = make_cgroup(work)
    sticks = [Stick(work, media, n, mib * 5 // 4 + 64) for n in range(max(counts))]
    gb = project_bytes / 1e9
    print(f"Project: {project_bytes / 1e6:.0f} MB in "
          f"{sum(len(f) for _, _, f in os.walk(library))} files; cgroup memory limit "
          f"{CGROUP_LIMIT >> 20} MB; source on {source_device}")
    for count in counts:
        used = sticks[:count]
        roots = [s.root for s in used]
        runs = {}
        os.makedirs(os.environ["TALVOCOPY_USERDATA"], exist_ok=True)
        for name, window in (("shared", 64), ("alone", 0)):
            with open(os.path.join(os.environ["TALVOCOPY_USERDATA"], "TalvoCopy.ini"), "w") as f:
                f.write(f"[TalvoCopy Options]\nSourceReadWindowMB={window}\n")
            runs[name] = measure(used, source_device, group,
                                 [cli, "--yes", "copy", project] + roots)
            if runs[name][3].returncode != 0:
                lines = runs[name][3].stdout.splitlines()
                print("\n".join(l for l in lines if "UNMATCHED" in l or "FAILED" in l)[-6000:])
                print("\n".join(lines[-12:]))
                sys.exit(f"talvocopy failed with exit code {runs[name][3].returncode}")
        copies = 'src=$1; shift; for d; do cp -r "$src/." "$d" & done; wait'
        for name, script in (("cp", copies), ("cp+sync", copies + '; for d; do sync -f "$d"; done')):
            runs[name] = measure(used, source_device, group, ["sh", "-c", script, "sh", library] + roots)
            if runs[name][3].returncode != 0:
                sys.exit("cp failed: " + runs[name][3].stdout[-2000:])
        wall = {name: run[0] for name, run in runs.items()}
        reads = {name: run[2] / project_bytes for name, run in runs.items()}
        cpu = {name: run[1] / gb / count for name, run in runs.items()}
        print(f"{count} sticks: source read {reads['shared']:.2f}x the project (target <= 1.2; "
              f"each drive reading alone {reads['alone']:.2f}x, cp -r {reads['cp']:.2f}x)")
        print(f"  copy and verify {wall['shared']:.1f} s (alone {wall['alone']:.1f} s) against "
              f"{count} parallel cp -r {wall['cp']:.1f} s: ratio {wall['shared'] / wall['cp']:.2f} "
              f"(target <= 1.5); against cp -r and sync -f {wall['cp+sync']:.1f} s: "
              f"{wall['shared'] / wall['cp+sync']:.2f}")
        print(f"  CPU per GB per stick: {cpu['shared']:.2f} s (alone {cpu['alone']:.2f} s, "
              f"cp -r {cpu['cp']:.2f} s)")
    for stick in sticks:
        stick.remove()


def main_cleanup(work, media):
    for root in glob.glob(os.path.join(media, "STICK*")):
        subprocess.call(["umount", "-l", root], stderr=subprocess.DEVNULL)
    subprocess.call(["umount", "-l", os.path.join(work, "source")], stderr=subprocess.DEVNULL)
    for image in glob.glob(os.path.join(work, "*.img")):
        out = subprocess.run(["losetup", "-j", image], stdout=subprocess.PIPE, text=True).stdout
        for line in out.splitlines():
            subprocess.call(["losetup", "--detach", line.split(":")[0]])
    folders = glob.glob(os.path.join(media, "STICK*"))
    if os.path.exists(os.path.join(work, "cgroup")):
        folders.append(open(os.path.join(work, "cgroup")).read().strip())
    for folder in folders:
        try:
            os.rmdir(folder)
        except OSError:
            pass


if __name__ == "__main__":
    if sys.argv[1] == "run":
        main_run(sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]),
                 [int(c) for c in sys.argv[6:]])
    else:
        main_cleanup(sys.argv[2], sys.argv[3])
