// The days @hebcal/core keeps an anniversary on, as the tests' oracle.
// node anniversaries.mjs yahrzeit|birthday FIRST LAST COUNT
// For every origin day FIRST to LAST (Julian Day Numbers) and each of the
// COUNT Hebrew years after the origin's, the Julian Day Number of the day
// kept, as 32-bit little-endian integers on standard output.
import {HDate, HebrewCalendar} from '@hebcal/core';

const [kind, firstText, lastText, countText] = process.argv.slice(2);
const rule = {
  yahrzeit: (year, origin) => HebrewCalendar.getYahrzeit(year, origin),
  birthday: (year, origin) => HebrewCalendar.getBirthdayOrAnniversary(year, origin),
}[kind];
const first = Number(firstText), last = Number(lastText), count = Number(countText);
if (!rule || !Number.isInteger(first) || !Number.isInteger(last) || !Number.isInteger(count) ||
    last < first || count < 1) {
  process.stderr.write('usage: anniversaries.mjs yahrzeit|birthday FIRST LAST COUNT\n');
  process.exit(2);
}
// R.D. 1 (1 January of year 1) is Julian Day 1721426.
const JulianDayOfRd0 = 1721425;
const out = new Int32Array((last - first + 1) * count);
let i = 0;
for (let day = first; day <= last; ++day) {
  const origin = new HDate(day - JulianDayOfRd0);
  const year = origin.getFullYear();
  for (let k = 1; k <= count; ++k) {
    const kept = rule(year + k, origin);
    out[i++] = kept === undefined ? 0 : kept.abs() + JulianDayOfRd0;
  }
}
process.stdout.write(Buffer.from(out.buffer));
