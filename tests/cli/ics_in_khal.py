#!/usr/bin/env python3
"""A year of Shabbat times as iCalendar, imported into khal and listed by
khal in two zones (TZ=America/New_York, TZ=Asia/Tokyo): each event is the
same instant in both, and the instant tavorin's CSV gives.

usage: ics_in_khal.py TAVORIN   (skips, status 77, without khal)"""

import csv, datetime, io, os, shutil, subprocess, sys, tempfile, zoneinfo

TAVORIN = sys.argv[1]
PLACE = ["--city", "new york"]
YEAR = ["shabbat", "2027-01-01", "--weeks", "52"]


def main():
    if shutil.which("khal") is None:
        print("khal is not installed: skipped")
        return 77
    with tempfile.TemporaryDirectory(prefix="tavorin-khal-") as base:
        ics = os.path.join(base, "shabbat.ics")
        with open(ics, "w") as f:
            subprocess.run([TAVORIN, *YEAR, *PLACE, "--format", "ics"], stdout=f, check=True)
        config = os.path.join(base, "config")
        os.mkdir(os.path.join(base, "calendar"))
        with open(config, "w") as f:
            f.write("[calendars]\n[[shabbat]]\npath = %s/calendar\n"
                    "[locale]\ntimeformat = %%H:%%M\ndateformat = %%Y-%%m-%%d\n"
                    "longdateformat = %%Y-%%m-%%d\ndatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                    "longdatetimeformat = %%Y-%%m-%%d %%H:%%M\n"
                    "[sqlite]\npath = %s/khal.db\n" % (base, base))
        env = dict(os.environ, HOME=base, XDG_CONFIG_HOME=base, XDG_DATA_HOME=base)
        subprocess.run(["khal", "-c", config, "import", "--batch", "-a", "shabbat", ics],
                       env=env, check=True, capture_output=True)
        listings = {}
        for zone in ("America/New_York", "Asia/Tokyo"):
            out = subprocess.run(["khal", "-c", config, "list", "--day-format", "",
                                  "--format", "{start}|{title}", "2026-12-31", "2028-01-02"],
                                 env=dict(env, TZ=zone), check=True, capture_output=True,
                                 text=True).stdout
            instants = set()
            for line in out.splitlines():
                if "|" not in line:
                    continue
                start, title = line.split("|", 1)
                if len(start) != 16:
                    continue    # an all-day event: the portion or the festival
                local = datetime.datetime.strptime(start, "%Y-%m-%d %H:%M")
                local = local.replace(tzinfo=zoneinfo.ZoneInfo(zone))
                instants.add((local.astimezone(datetime.timezone.utc), title))
            listings[zone] = instants
            print("%-18s %d timed events, first %s" % (zone, len(instants), min(instants)[0] if instants else "-"))
        expected = set()
        out = subprocess.run([TAVORIN, *YEAR, *PLACE, "--format", "csv"], check=True,
                             capture_output=True, text=True).stdout
        for row in csv.DictReader(io.StringIO(out)):
            if row["time"]:
                t = datetime.datetime.fromisoformat(row["time"]).astimezone(datetime.timezone.utc)
                expected.add((t, row["label"]))
        ny, tokyo = listings["America/New_York"], listings["Asia/Tokyo"]
        ok = ny == tokyo == expected and len(expected) > 100
        if not ok:
            print("New York only:", sorted(ny - tokyo)[:5])
            print("Tokyo only:", sorted(tokyo - ny)[:5])
            print("CSV only:", sorted(expected - ny)[:5])
            print("khal only:", sorted(ny - expected)[:5])
        print("the same %d instants in both zones and in the CSV: %s" % (len(expected), "yes" if ok else "NO"))
        return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
