// Writes tests/data/fixtures/fsrs/review_sequences.json: random review sequences played
// through the reference FSRS implementation (ts-fsrs, version pinned in package.json).
// The data library's scheduler replays them in tests/data/tst_fsrs.cpp.
//
// Same seed, same file: run `npm ci && npm run generate` here and commit the result.

import { writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createEmptyCard, fsrs, FSRSVersion } from "ts-fsrs";

const here = dirname(fileURLToPath(import.meta.url));
const output = join(here, "../../tests/data/fixtures/fsrs/review_sequences.json");

const SEQUENCES = 1100;
const MINUTE = 60 * 1000;
const DAY = 24 * 60 * MINUTE;

// mulberry32: small, fixed and the same on every node version.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const next = random(20240917);
const between = (low, high) => low + Math.floor(next() * (high - low + 1));
const pick = (weighted) => {
  let x = next() * weighted.reduce((sum, [weight]) => sum + weight, 0);
  for (const [weight, value] of weighted) {
    if ((x -= weight) < 0) return value;
  }
  return weighted[weighted.length - 1][1];
};

// The published defaults first and most often; then the long-term scheduler alone, and
// learning steps, retention and a maximum interval that reach the other branches: steps of a
// day or more, no steps at all, three relearning steps (which lower the ceiling of w17 and
// w18) and intervals cut at the maximum.
const configurations = [
  { enable_short_term: true, request_retention: 0.9, maximum_interval: 36500,
    learning_steps: ["1m", "10m"], relearning_steps: ["10m"] },
  { enable_short_term: false, request_retention: 0.9, maximum_interval: 36500,
    learning_steps: ["1m", "10m"], relearning_steps: ["10m"] },
  { enable_short_term: true, request_retention: 0.8, maximum_interval: 36500,
    learning_steps: ["2m", "15m", "1h", "1d"], relearning_steps: ["5m", "3h", "2d"] },
  { enable_short_term: true, request_retention: 0.95, maximum_interval: 180,
    learning_steps: [], relearning_steps: [] },
  { enable_short_term: false, request_retention: 0.85, maximum_interval: 365,
    learning_steps: [], relearning_steps: [] },
];
const schedulers = configurations.map((c) => fsrs({ ...c, enable_fuzz: false }));

const minutes = (label) => {
  const value = parseInt(label, 10);
  return { m: 1, h: 60, d: 1440 }[label.slice(-1)] * value;
};

// How long after the previous review the next one comes, in milliseconds (whole seconds).
function waitAfter(card, now) {
  const untilDue = card.due.getTime() - now;
  switch (pick([[5, "same"], [15, "short"], [20, "due"], [30, "aroundDue"], [10, "hours"],
                [15, "days"], [5, "years"]])) {
    case "same": return 0;
    case "short": return between(1, 30 * 60) * 1000;
    case "due": return Math.max(untilDue, 0);
    case "aroundDue": return Math.max(Math.round(untilDue * (0.3 + 1.7 * next()) / 1000), 0) * 1000;
    case "hours": return between(3600, 48 * 3600) * 1000;
    case "days": return between(1, 400) * DAY + between(0, 86399) * 1000;
    default: return between(1000, 5000) * DAY + between(0, 86399) * 1000;
  }
}

const rating = () => pick([[25, 1], [15, 2], [45, 3], [15, 4]]);

const sequences = [];
for (let s = 0; s < SEQUENCES; s++) {
  const configuration = pick([[60, 0], [15, 1], [10, 2], [8, 3], [7, 4]]);
  const scheduler = schedulers[configuration];
  // Starts spread over 2020 to 2030 at any millisecond, so that reviews cross UTC midnights.
  const start = Date.UTC(2020, 0, 1) + Math.floor(next() * 10 * 365 * DAY);
  let card = createEmptyCard(new Date(start));
  let now = start;
  const reviews = [];
  const count = between(1, 9);
  for (let r = 0; r < count; r++) {
    const wait = r === 0 ? between(0, 3 * DAY / 1000) * 1000 : waitAfter(card, now);
    now += wait;
    const at = new Date(now);
    const recall = scheduler.get_retrievability(card, at, false);
    const grade = rating();
    card = scheduler.next(card, at, grade).card;
    const dueMinutes = (card.due.getTime() - now) / MINUTE;
    if (!Number.isInteger(dueMinutes)) throw new Error(`due not on a minute: ${card.due}`);
    reviews.push([wait / 1000, grade, recall, card.state, card.learning_steps, card.elapsed_days,
                  card.scheduled_days, dueMinutes, card.reps, card.lapses, card.stability,
                  card.difficulty]);
  }
  sequences.push({ c: configuration, start, reviews });
}

const header = {
  generator: `tools/fsrs-vectors/generate.mjs, ${FSRSVersion}, fuzz off`,
  review: ["wait seconds", "rating 1-4", "retrievability before", "state 0-3", "learning step",
           "elapsed days", "scheduled days", "due minutes after the review", "reps", "lapses",
           "stability", "difficulty"],
  configurations: configurations.map((c) => ({
    ...c,
    learning_steps: c.learning_steps.map(minutes),
    relearning_steps: c.relearning_steps.map(minutes),
  })),
};
const lines = sequences.map((sequence) => JSON.stringify(sequence));
mkdirSync(dirname(output), { recursive: true });
writeFileSync(output,
  `{"header":${JSON.stringify(header)},\n"sequences":[\n${lines.join(",\n")}\n]}\n`);
console.log(`${sequences.length} sequences, ${sequences.reduce((n, q) => n + q.reviews.length, 0)} reviews -> ${output}`);
