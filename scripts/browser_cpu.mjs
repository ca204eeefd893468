// CPU time of a Chromium's processes and threads, from /proc (Linux): what a page costs the
// battery, which other programs on a shared machine do not inflate (unlike wall-clock task
// durations, which count the time a task waited for a core).

import { readdirSync, readFileSync } from 'node:fs';

const read = (path) => {
  try {
    return readFileSync(path, 'utf8');
  } catch {
    return null;  // the process or thread has ended
  }
};

// Every thread of the processes in process group `group`: its CPU time so far, in ns.
export function threadTimes(group) {
  const threads = [];
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    const stat = read(`/proc/${pid}/stat`);
    if (stat === null || Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[2]) !== group) continue;
    const type = (/--type=([\w-]+)/.exec(read(`/proc/${pid}/cmdline`) ?? '') ?? [, 'browser'])[1];
    for (const tid of readdirSync(`/proc/${pid}/task`)) {
      const schedstat = read(`/proc/${pid}/task/${tid}/schedstat`);
      const name = read(`/proc/${pid}/task/${tid}/comm`);
      if (schedstat === null || name === null) continue;
      threads.push({ pid, tid, type, name: name.trim(), ns: Number(schedstat.split(' ')[0]) });
    }
  }
  return threads;
}

// The CPU milliseconds spent between two readings of threadTimes: by the whole browser, and
// by the main thread and the dedicated workers of the page's renderer (the renderer whose main
// thread spent the most).
export function cpuBetween(before, after) {
  const start = new Map(before.map((t) => [t.tid, t.ns]));
  const spent = after.map((t) => ({ ...t, ms: (t.ns - (start.get(t.tid) ?? 0)) / 1e6 }));
  const page = spent.filter((t) => t.type === 'renderer' && t.tid === t.pid)
    .reduce((most, t) => (most === null || t.ms > most.ms ? t : most), null);
  const total = (threads) => threads.reduce((sum, t) => sum + t.ms, 0);
  return {
    browser: total(spent),
    main: page ? page.ms : 0,
    workers: total(spent.filter((t) => page && t.pid === page.pid && t.name.startsWith('DedicatedWorker'))),
  };
}
