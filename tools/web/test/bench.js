#!/usr/bin/env node
// The browser build's figures, in Debian's chromium on this machine (a benchmark, not a test):
//   * page load to the first title frame over loopback, from the network and from the offline worker;
//   * bytes the first visit transfers (as the server sent them) and as gzip would send them;
//   * the CPU the page takes idle on the title and on the home screen (its main thread's task time over
//     ten seconds of wall time), to set beside the desktop build idle under Xvfb (tools/bench.sh);
//   * the page's memory: the JS heap and the game's WebAssembly memory.
//   bench.js SITE-DIR      prints one JSON line
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");
const { findChromium, serve, Game, newGameToHome } = require("./page-game");

const site = path.resolve(process.argv[2] || "build-web/site");

async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.vornFirstFrame, null, {timeout: 30000, polling: 10});
  return page.evaluate(() => Module.vornFirstFrame);
}

async function idleCpu(cdp, page, seconds = 10) {
  const taskTime = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await taskTime();
  await page.waitForTimeout(seconds * 1000);
  return (await taskTime() - before) / seconds;
}

(async () => {
  const executablePath = findChromium();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-bench-"));
  const server = await serve(site);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, viewport: {width: 450, height: 800},
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
  const page = context.pages()[0] || await context.newPage();
  let sent = 0;
  page.on("response", async (response) => { try { sent += (await response.body()).length; } catch (_) { /* none */ } });
  await page.goto(server.url);
  const fromNetwork = await firstFrame(page);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const firstVisitBytes = sent;
  await page.reload();
  const fromCache = await firstFrame(page);

  const cdp = await context.newCDPSession(page);
  await cdp.send("Performance.enable");
  await page.waitForTimeout(2000);
  const titleIdle = await idleCpu(cdp, page);
  // The home screen of a new game played to it, then left to rest.
  const game = new Game(page);
  await game.started();
  await newGameToHome(game, "艾琳");
  await page.waitForTimeout(2000);
  const homeIdle = await idleCpu(cdp, page);
  const memory = await page.evaluate(() => ({jsHeap: performance.memory ? performance.memory.usedJSHeapSize : null,
                                             wasm: HEAP8.length}));
  const gzip = fs.readdirSync(site).reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(path.join(site, f)), {level: 9}).length, 0);
  console.log(JSON.stringify({
    firstFrameMs: Math.round(fromNetwork), firstFrameFromCacheMs: Math.round(fromCache),
    firstVisitBytes, siteGzipBytes: gzip,
    idleCpuTitle: +titleIdle.toFixed(4), idleCpuHome: +homeIdle.toFixed(4),
    jsHeapBytes: memory.jsHeap, wasmMemoryBytes: memory.wasm,
  }));
  await context.close();
  server.stop();
  fs.rmSync(profile, {recursive: true, force: true});
})();
