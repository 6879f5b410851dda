#!/usr/bin/env python3
"""Seed corpora for the fuzz targets, made from the files in data/.

usage: make_corpus.py DATA_DIR OUT_DIR   (OUT_DIR/<reader>/ gets the seeds)
"""
import io
import os
import sys
import tarfile


def write(out, reader, name, data):
    folder = os.path.join(out, reader)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(data_dir, name):
    with open(os.path.join(data_dir, name), "rb") as f:
        return f.read()


def pattern_of(record):
    """The seed of a zoo record as an RLE pattern with the header the editor writes."""
    rows = [record[16 + 2 * k] | (record[17 + 2 * k] << 8) for k in range(15)]
    lines = []
    for value in rows:
        cells = "".join("o" if (value >> (14 - j)) & 1 else "b" for j in range(15))
        lines.append(cells.rstrip("b"))
    size = record[50] | (record[51] << 8)
    return ("#N SEED\n#C growth cycles: 100\nx = 15, y = 15, rule = B3/S23:P%d,%d\n%s!\n"
            % (size, size, "$".join(lines))).encode()


def tar_of(data_dir):
    """A backup of the zoo and the catalog, as the programs write it."""
    buffer = io.BytesIO()
    with tarfile.open(fileobj=buffer, mode="w", format=tarfile.USTAR_FORMAT) as tar:
        for name in ("ZOONAMES.SEQ", "ZOOLIFES.RND", "SEEDNUMS.SEQ", "SEEDS.RND"):
            data = read(data_dir, name)
            info = tarfile.TarInfo(name)
            info.size = len(data)
            tar.addfile(info, io.BytesIO(data))
    return buffer.getvalue()


def main():
    data_dir, out = sys.argv[1], sys.argv[2]
    write(out, "link", "LINK", read(data_dir, "LINK"))
    write(out, "link", "return", b" 1             1             2 \r\n\x1a")
    for name in ("KZ-PAGES.PIC", "KZ-TITLE.PIC"):
        write(out, "picture", name, read(data_dir, name))
    write(out, "zoo_names", "ZOONAMES.SEQ", read(data_dir, "ZOONAMES.SEQ"))
    write(out, "seed_counts", "SEEDNUMS.SEQ", read(data_dir, "SEEDNUMS.SEQ"))
    zoo = read(data_dir, "ZOOLIFES.RND")
    for n in range(len(zoo) // 56):
        record = zoo[56 * n:56 * n + 56]
        write(out, "zoo_record", "record%02d" % (n + 1), record)
        write(out, "pattern", "seed%02d.rle" % (n + 1), pattern_of(record))
    seeds = read(data_dir, "SEEDS.RND")
    write(out, "backup", "zoo.tar", tar_of(data_dir))
    kept = 0
    for n in range(len(seeds) // 30):
        record = seeds[30 * n:30 * n + 30]
        if any(record) and kept < 12:
            write(out, "seed_record", "seed%03d" % (n + 1), record)
            kept += 1


if __name__ == "__main__":
    main()
