// The days @hebcal/core keeps an anniversary on, as the tests' oracle.
//
// node anniversaries.mjs yahrzeit|birthday FIRST LAST COUNT
//   For every origin day FIRST to LAST (Julian Day Numbers) and each of the
//   COUNT Hebrew years after the origin's, the Julian Day Number of the day
//   kept, as 32-bit integers in the machine's byte order on standard output.
// node anniversaries.mjs yahrzeit|birthday - COUNT
//   For each origin day read from standard input, one Julian Day Number a
//   line, a line of the Julian Day Numbers kept in the COUNT Hebrew years
//   after it that lie in 5960 or before, blank-separated.
import {HDate, HebrewCalendar} from '@hebcal/core';
import {readFileSync} from 'node:fs';

const usage = () => {
  process.stderr.write('usage: anniversaries.mjs yahrzeit|birthday FIRST LAST COUNT\n' +
                       '       anniversaries.mjs yahrzeit|birthday - COUNT\n');
  process.exit(2);
};
const [kind, ...rest] = process.argv.slice(2);
const rule = {
  yahrzeit: (year, origin) => HebrewCalendar.getYahrzeit(year, origin),
  birthday: (year, origin) => HebrewCalendar.getBirthdayOrAnniversary(year, origin),
}[kind];
if (!rule) usage();
// R.D. 1 (1 January of year 1) is Julian Day 1721426.
const JulianDayOfRd0 = 1721425;
const LastHebrewYear = 5960;

if (rest[0] === '-') {
  const count = Number(rest[1]);
  if (!Number.isInteger(count) || count < 1) usage();
  const lines = [];
  for (const text of readFileSync(0, 'utf8').split('\n')) {
    if (text.trim() === '') continue;
    const origin = new HDate(Number(text) - JulianDayOfRd0);
    const days = [];
    for (let year = origin.getFullYear() + 1;
         year <= Math.min(origin.getFullYear() + count, LastHebrewYear); ++year) {
      days.push(rule(year, origin).abs() + JulianDayOfRd0);
    }
    lines.push(days.join(' '));
  }
  process.stdout.write(lines.join('\n') + '\n');
} else {
  const first = Number(rest[0]), last = Number(rest[1]), count = Number(rest[2]);
  if (!Number.isInteger(first) || !Number.isInteger(last) || !Number.isInteger(count) ||
      last < first || count < 1) {
    usage();
  }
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
}
