#!/usr/bin/env python3
"""Code page detection quality: brisquill-tool detect --best against enca and uchardet.

    bench/codepage_quality.py [BUILD_DIR] [--samples N] [--show-errors]
    (or: make bench-quality)

Test text: the Russian manual pages installed under /usr/share/man/ru (troff markup
stripped), which the detector's model never sees: it is trained on the Russian
message catalogues and the project's own prose. Each sample is cut from that text
at a word start, LENGTH characters long (so LENGTH bytes in every page), holds some
Russian letters and can be written in all six pages. Mixed samples are English
manual page lines with two or three Russian words put in. Every sample is written
in each of the six pages (ALT as CP866, which has the same letters) and given to
the three detectors. An answer is right when it decodes the sample to the text
that was written; so WIN1251 for a Mac text that only holds а-ю is right.
Needs python3, enca and uchardet (scripts/install-deps installs the last two).
"""
import argparse
import glob
import gzip
import os
import random
import re
import subprocess
import sys
import tempfile

PAGES = [("WIN1251", "cp1251"), ("DOS866", "cp866"), ("KOI8-R", "koi8_r"),
         ("ALT", "cp866"), ("ISO", "iso8859_5"), ("MAC", "mac_cyrillic")]
LENGTHS = [16, 40, 100, 300, 1000]
CYRILLIC = re.compile("[а-яёА-ЯЁ]")

# What the three tools answer, as Python codecs.
ANSWERS = {
    "WIN1251": "cp1251", "DOS866": "cp866", "ALT": "cp866", "KOI8-R": "koi8_r", "ISO": "iso8859_5",
    "MAC": "mac_cyrillic", "UTF-8": "utf-8", "UTF-8-BOM": "utf-8-sig", "UTF-16LE": "utf-16-le",
    "UTF-16BE": "utf-16-be",
    "CP1251": "cp1251", "WINDOWS-1251": "cp1251", "IBM866": "cp866", "CP866": "cp866", "KOI8R": "koi8_r",
    "ISO-8859-5": "iso8859_5", "ISO88595": "iso8859_5", "MAC-CYRILLIC": "mac_cyrillic",
    "MACCYRILLIC": "mac_cyrillic", "MACCYR": "mac_cyrillic", "X-MAC-CYRILLIC": "mac_cyrillic",
    "ASCII": "ascii", "US-ASCII": "ascii", "UTF-8-SIG": "utf-8-sig",
}


def man_text(path):
    """Running text of a troff page: requests dropped, common escapes removed."""
    with gzip.open(path, "rb") as f:
        raw = f.read().decode("utf-8", "replace")
    out = []
    for line in raw.splitlines():
        if line.startswith((".", "'")):
            line = re.sub(r'^[.\'](B|I|BR|IR|RB|BI|IB|SH|SS|TP|IP)\b\s*', "", line)
            if line.startswith((".", "'")):
                continue
        line = re.sub(r"\\f(\[[^\]]*\]|\(..|.)", "", line)
        line = re.sub(r"\\\(em|\\\[em\]", "—", line)
        line = re.sub(r"\\\(..|\\\[[^\]]*\]|\\[&e|^%]", "", line)
        line = line.replace("\\-", "-").replace('"', "")
        out.append(line.strip())
    return re.sub(r"\s+", " ", " ".join(out))


def encodable(text):
    try:
        for _, codec in PAGES:
            text.encode(codec)
        return True
    except UnicodeEncodeError:
        return False


def prose_samples(text, length, count, rng):
    starts = [m.start() for m in re.finditer(r"(?<= )\S", text)]
    samples, tries = [], 0
    while len(samples) < count and tries < count * 200:
        tries += 1
        s = text[rng.choice(starts):][:length]
        if len(s) == length and len(CYRILLIC.findall(s)) >= length // 4 and encodable(s):
            samples.append(s)
    return samples


def mixed_samples(russian, count, rng):
    words = [w for w in re.findall(r"[а-яё]{4,}", russian) if encodable(w)]
    lines = []
    for path in sorted(glob.glob("/usr/share/man/man1/*.1.gz"))[:400]:
        try:
            lines += [l for l in re.split(r"(?<=\.) ", man_text(path)) if 60 <= len(l) <= 120 and l.isascii()]
        except (OSError, EOFError):
            pass
    samples = []
    for line in rng.sample(lines, min(count, len(lines))):
        parts = line.split(" ")
        for _ in range(rng.randint(2, 3)):
            parts.insert(rng.randrange(len(parts) + 1), rng.choice(words))
        samples.append(" ".join(parts))
    return samples


def decodes_right(data, answer, text):
    codec = ANSWERS.get(answer.strip().upper())
    if not codec:
        return False
    try:
        return data.decode(codec) == text
    except (UnicodeDecodeError, LookupError):
        return False


def ask(cmd, path):
    r = subprocess.run(cmd + [path], capture_output=True, text=True)
    return r.stdout.strip()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default="build")
    ap.add_argument("--samples", type=int, default=60, help="samples per length (each in six pages)")
    ap.add_argument("--show-errors", action="store_true")
    args = ap.parse_args()
    tool = os.path.join(args.build, "bin", "brisquill-tool")
    detectors = {
        "ours": lambda p: ask([tool, "detect", "--best"], p).split(" ")[0],
        "enca": lambda p: ask(["enca", "-L", "russian", "-i"], p),
        "uchardet": lambda p: ask(["uchardet"], p),
    }
    pages = sorted(glob.glob("/usr/share/man/ru/man*/*.gz"))
    if not pages:
        sys.exit("no Russian manual pages under /usr/share/man/ru")
    russian = " ".join(man_text(p) for p in pages)
    rng = random.Random(16)
    sets = [(str(n), prose_samples(russian, n, args.samples, rng)) for n in LENGTHS]
    sets.append(("mixed", mixed_samples(russian, args.samples, rng)))

    print(f"test text: {len(pages)} Russian manual pages, {len(russian)} characters")
    print(f"{'length':>8} {'samples':>8} " + " ".join(f"{d:>9}" for d in detectors) + "   errors per page (ours/enca/uchardet)")
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "sample.txt")
        for name, samples in sets:
            errors = {d: 0 for d in detectors}
            per_page = {page: {d: 0 for d in detectors} for page, _ in PAGES}
            for text in samples:
                for page, codec in PAGES:
                    data = text.encode(codec)
                    with open(path, "wb") as f:
                        f.write(data)
                    for d, run in detectors.items():
                        answer = run(path)
                        if not decodes_right(data, answer, text):
                            errors[d] += 1
                            per_page[page][d] += 1
                            if args.show_errors:
                                print(f"  {d} {page} -> {answer}: {text!r}")
            detail = " ".join(f"{p}:{'/'.join(str(v) for v in per_page[p].values())}" for p, _ in PAGES)
            print(f"{name:>8} {len(samples) * len(PAGES):>8} " + " ".join(f"{errors[d]:>9}" for d in detectors) +
                  "   " + detail, flush=True)


if __name__ == "__main__":
    main()
