#!/usr/bin/env python3
"""Random (city, date) pairs over every zone of the system's zone1970.tab,
1900-2200: tavorin's sunrise, sunset, candle lighting and havdalah (50
minutes after sunset, which hebcal's command takes) against hebcal's, given
the same coordinates and zone; with @hebcal/core on NODE_PATH, havdalah at
nightfall (the sun 8.5 degrees below) against its tzeit(8.5) as well.

usage: times_against_hebcal.py TAVORIN [PAIRS]   (TAVORIN_SEED picks the seed)
Prints the seed, the figures and every difference over a minute; fails on
one that is not a day hebcal gives a time the sun does not have."""

import csv, datetime, io, json, os, random, re, shutil, subprocess, sys

TAVORIN = sys.argv[1]
PAIRS = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
HAVDALAH_MINUTES = 50
ZONE_TABLE = "/usr/share/zoneinfo/zone1970.tab"


def zones():
    rows = []
    for line in open(ZONE_TABLE, encoding="utf-8"):
        if line.startswith("#") or not line.strip():
            continue
        fields = line.rstrip("\n").split("\t")
        m = re.fullmatch(r"([+-])(\d\d)(\d\d)(\d\d)?([+-])(\d\d\d)(\d\d)(\d\d)?", fields[1])
        rows.append((fields[2], m.group(1), int(m.group(2)), int(m.group(3)),
                     m.group(5), int(m.group(6)), int(m.group(7))))
    return rows


def hebcal_angle(sign, degrees, minutes, flip):
    """hebcal's "deg,min" (its longitudes are positive west) and the angle it
    stands for: a sign on 0 degrees is lost, so both sides take it unsigned."""
    negative = (sign == "-") != flip
    if degrees == 0:
        negative = False
    text = ("-" if negative else "") + "%d,%d" % (degrees, minutes)
    value = degrees + minutes / 60.0
    if degrees != 0 and sign == "-":
        value = -value
    return text, value


def minutes(clock):
    h, m = clock.split(":")
    return int(h) * 60 + int(m)


def apart(a, b):
    d = abs(a - b) % 1440
    return min(d, 1440 - d)


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def hebcal_days(lat, lon, zone, days):
    """{date: {name: minutes}} from hebcal for the months holding the days."""
    found = {}
    for (y, m) in sorted({(d.year, d.month) for d in days}):
        out = run(["hebcal", "-c", "-E", "-O", "-m", str(HAVDALAH_MINUTES), "-l", lat, "-L", lon,
                   "-z", zone, str(m), str(y)]).stdout
        for line in out.splitlines():
            date_text, _, rest = line.partition(" ")
            mm, dd, yy = (int(x) for x in date_text.split("/"))
            day = found.setdefault(datetime.date(yy, mm, dd), {})
            s = re.search(r"Sunrise: *(\d+:\d\d); Sunset: *(\d+:\d\d)", rest)
            if s:
                day["sunrise"], day["sunset"] = minutes(s.group(1)), minutes(s.group(2))
            c = re.match(r"Candle lighting: (\d+:\d\d)", rest)
            if c:
                day["candle_lighting"] = minutes(c.group(1))
            h = re.match(r"Havdalah \(\d+ min\): (\d+:\d\d)", rest)
            if h:
                day["havdalah"] = minutes(h.group(1))
    return found


def ours(command, day, lat, lon, zone, extra=()):
    out = run([TAVORIN, command, day.isoformat(), "--latitude", repr(lat), "--longitude", repr(lon),
               "--zone", zone, "--format", "csv", *extra])
    if out.returncode != 0:
        raise SystemExit("tavorin failed: %s %s" % (command, out.stderr))
    found = {}
    for row in csv.DictReader(io.StringIO(out.stdout)):
        key = (datetime.date.fromisoformat(row["date"]), row["name"])
        found[key] = minutes(row["time"][11:16]) if row["time"] else None
    return found


def main():
    if shutil.which("hebcal") is None:
        print("hebcal is not installed: skipped")
        return 77
    seed = int(os.environ.get("TAVORIN_SEED", random.randrange(1 << 30)))
    print("seed", seed)
    rng = random.Random(seed)
    table = zones()
    order = table[:]
    rng.shuffle(order)
    pairs = [order[i] if i < len(order) else rng.choice(table) for i in range(PAIRS)]
    first, last = datetime.date(1900, 1, 1).toordinal(), datetime.date(2200, 12, 24).toordinal()
    compared = {"sunrise": 0, "sunset": 0, "candle_lighting": 0, "havdalah": 0}
    worst = dict.fromkeys(compared, 0)
    faults, no_sun, skipped = [], [], 0
    core_jobs = []
    for zone, ls, ld, lm, gs, gd, gm in pairs:
        lat_text, lat = hebcal_angle(ls, ld, lm, False)
        lon_text, lon = hebcal_angle(gs, gd, gm, True)
        day = datetime.date.fromordinal(rng.randrange(first, last + 1))
        friday = day + datetime.timedelta((4 - day.weekday()) % 7)
        shabbat = friday + datetime.timedelta(1)
        theirs = hebcal_days(lat_text, lon_text, zone, [day, friday, shabbat])
        mine = ours("times", day, lat, lon, zone)
        mine.update(ours("shabbat", friday, lat, lon, zone, ["--havdalah", str(HAVDALAH_MINUTES)]))
        core_jobs.append((lat, lon, zone, shabbat.isoformat()))
        checks = [(day, "sunrise"), (day, "sunset"), (friday, "candle_lighting"), (shabbat, "havdalah")]
        for when, name in checks:
            theirs_value = theirs.get(when, {}).get(name)
            mine_value = mine.get((when, name), "missing")
            where = "%s (%s, %s) %s %s" % (zone, lat, lon, when, name)
            if theirs_value is None:
                skipped += 1    # hebcal has none: a festival's candles in its place
                continue
            if mine_value is None:
                no_sun.append("%s: hebcal %02d:%02d, tavorin none (no sunset or nightfall)"
                              % (where, theirs_value // 60, theirs_value % 60))
                continue
            if mine_value == "missing":
                faults.append(where + ": tavorin has no such line")
                continue
            compared[name] += 1
            d = apart(mine_value, theirs_value)
            worst[name] = max(worst[name], d)
            if d > 1:
                faults.append("%s: tavorin %02d:%02d, hebcal %02d:%02d"
                              % (where, mine_value // 60, mine_value % 60,
                                 theirs_value // 60, theirs_value % 60))
    print("pairs %d over %d zones, 1900-2200" % (PAIRS, len(table)))
    for name in compared:
        print("%-16s compared %4d, largest difference %d min" % (name, compared[name], worst[name]))
    print("hebcal without the time (festival candles in havdalah's place):", skipped)
    print("days without sunset where hebcal gives a time:", len(no_sun))
    for line in no_sun:
        print("  " + line)
    core_faults = core_check(core_jobs)
    for line in faults + core_faults:
        print("DIFFERENCE " + line)
    return 1 if faults or core_faults else 0


def core_check(jobs):
    """Havdalah at nightfall against @hebcal/core's tzeit(8.5), where it is."""
    if shutil.which("node") is None or not os.environ.get("NODE_PATH"):
        print("@hebcal/core: NODE_PATH not set, nightfall not compared")
        return []
    script = r"""
const {Zmanim, GeoLocation} = require('@hebcal/core');
const jobs = JSON.parse(require('fs').readFileSync(0, 'utf8'));
console.log(JSON.stringify(jobs.map(([lat, lon, tz, day]) => {
  const z = new Zmanim(new GeoLocation(null, lat, lon, 0, tz), new Date(day + 'T12:00:00Z'), false);
  const t = z.tzeit(8.5);
  return isNaN(t.getTime()) ? null : Zmanim.formatISOWithTimeZone(tz, t);
})));
"""
    out = subprocess.run(["node", "-e", script], input=json.dumps(jobs), capture_output=True, text=True)
    if out.returncode != 0:
        print("@hebcal/core failed:", out.stderr.strip()[:200])
        return []
    faults, compared, largest, none = [], 0, 0, 0
    for (lat, lon, zone, day), theirs in zip(jobs, json.loads(out.stdout)):
        mine = ours("shabbat", datetime.date.fromisoformat(day), lat, lon, zone)
        mine_value = mine.get((datetime.date.fromisoformat(day), "havdalah"))
        if theirs is None or mine_value is None:
            if (theirs is None) != (mine_value is None):
                faults.append("%s (%s, %s) %s nightfall: tavorin %s, @hebcal/core %s"
                              % (zone, lat, lon, day, mine_value, theirs))
            none += 1
            continue
        if theirs[:10] != day:
            none += 1    # its nightfall past midnight, on the next day
            continue
        compared += 1
        d = apart(mine_value, minutes(theirs[11:16]))
        largest = max(largest, d)
        if d > 1:
            faults.append("%s (%s, %s) %s nightfall: tavorin %02d:%02d, @hebcal/core %s"
                          % (zone, lat, lon, day, mine_value // 60, mine_value % 60, theirs[11:16]))
    print("nightfall (8.5)  compared %4d against @hebcal/core, largest difference %d min, "
          "none or past midnight %d" % (compared, largest, none))
    return faults


if __name__ == "__main__":
    sys.exit(main())
