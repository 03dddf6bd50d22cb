#!/usr/bin/env node
// The browser build played in Debian's chromium through playwright-core: the title, a new game with a
// name typed through an IME, reloads (also with the server gone: the offline worker serves the game),
// a page closed part way through an action, and an exploration on auto to its result card. The page's
// automation (Module.vorn.command) takes the lines the headless runs take, so the tests use the same
// control ids. Each test runs in a fresh browser profile.
//   browser-test.js SITE-DIR [--keep DIR]     exits 1 on the first failure, naming it
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { findChromium, serve, Game, shareNear, newGameToHome, homeShowsName } = require("./page-game");

const site = path.resolve(process.argv[2] || "build-web/site");
const keepAt = process.argv.indexOf("--keep") > 0 ? process.argv[process.argv.indexOf("--keep") + 1] : null;

const tests = [
  ["the title frame appears with its text and art, its sound plays after a touch, and no error", async ({open}) => {
    const game = await open();
    await game.started();
    await game.page.waitForTimeout(500);
    // The title's golden letters in the upper middle, and the moon's glow at the top right.
    assert.ok(await shareNear(game.page, [0.2, 0.24, 0.6, 0.08], [0xFF, 0xD4, 0x79], 90) > 0.05, "no title text");
    assert.ok(await shareNear(game.page, [0.65, 0.08, 0.2, 0.1], [0xFF, 0xE8, 0xA8], 90) > 0.2, "no moon");
    // The sound device is open and plays once the page has been touched (a browser allows no sound before).
    await game.page.mouse.click(225, 700);
    await game.page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext &&
                                          Module.SDL2.audioContext.state === "running", null, {timeout: 5000});
    game.noErrors();
  }],
  ["the browser's back closes the open layer and leaves the page where it is", async ({open}) => {
    const game = await open();
    await game.started();
    const settingsOpen = (c) => c["title/settings_card"] && c["title/settings_card"].visible;
    await game.tapWhenUsable("title/settings");
    await game.until(settingsOpen, "the settings");
    // A player's touch (on the card's title, which does nothing): a page nobody touched has no back to take.
    const touchCard = () => game.page.mouse.click(225, 285);
    await touchCard();
    const address = game.page.url();
    await game.page.goBack();
    await game.until((c) => !(c["title/settings_card"] && c["title/settings_card"].visible), "the settings closed", 5);
    assert.equal(game.page.url(), address, "the page went back");
    // Taken once, the back key is ready to be taken again.
    await game.tapWhenUsable("title/settings");
    await game.until(settingsOpen, "the settings again");
    await touchCard();
    await game.page.goBack();
    await game.until((c) => !(c["title/settings_card"] && c["title/settings_card"].visible), "the settings closed again",
                    5);
    game.noErrors();
  }],
  ["a new game: the opening, a name typed through an IME, the home screen with that name", async ({open}) => {
    const game = await open();
    await game.started();
    const home = await newGameToHome(game, "艾琳");
    assert.ok(homeShowsName(home, "艾琳"), "the home screen does not show the name");
    game.noErrors();
  }],
  ["a reload comes back to the same record, and so does one with the server gone", async ({open, server}) => {
    const game = await open();
    await game.started();
    await newGameToHome(game, "維恩");
    // Let the offline worker take the page, so the next load is served from its cache.
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    for (const stopServer of [false, true]) {
      if (stopServer) server.stop();
      await game.page.reload();
      await game.started();
      await game.tapWhenUsable("title/enter");
      const home = await game.until((c) => c["home/explore"] && c["home/explore"].visible, "the home screen");
      assert.ok(homeShowsName(home, "維恩"), stopServer ? "offline: the record is gone" : "the record is gone");
    }
    game.noErrors();
  }],
  ["a page closed part way through an action leaves a record that loads", async ({open, context}) => {
    const game = await open();
    await game.started();
    await newGameToHome(game, "安");
    // Back on the title, both sound switches saved one after the other, and the page gone at once,
    // without its unload, while the saves are still on their way to IndexedDB.
    await game.page.reload();
    await game.started();
    await game.tapWhenUsable("title/settings");
    await game.until((c) => c["title/bgm"] && c["title/bgm"].interactable, "the settings");
    await game.page.evaluate(() => { Module.vorn.command("tap title/bgm"); Module.vorn.command("tap title/sfx"); });
    await game.page.close({runBeforeUnload: false});
    const again = new Game(await context.newPage());
    await again.page.goto(game.url);
    await again.started();
    await again.tapWhenUsable("title/enter");
    const home = await again.until((c) => c["home/explore"] && c["home/explore"].visible, "the home screen");
    assert.ok(homeShowsName(home, "安"), "the record did not load");
    const notices = Object.values(home).filter((c) => c.id.startsWith("notice/") && c.visible && c.text);
    assert.deepEqual(notices.map((c) => c.text), [], "a save was damaged");
    again.noErrors();
  }],
  ["an exploration on auto reaches its result card", async ({open}) => {
    const game = await open();
    await game.started();
    await newGameToHome(game, "艾琳");
    await game.tapWhenUsable("home/explore");
    await game.tapWhenUsable("map/place-0");
    await game.tapWhenUsable("map/explore-0");
    // The switch, once the battle takes it; then the run plays itself to its end.
    await game.until((c) => {
      if (c["battle/auto"] && c["battle/auto"].interactable && c["battle/auto_state"].text === "關")
        game.page.evaluate(() => Module.vorn.command("tap battle/auto"));
      return (c["battle/normal_but"] && c["battle/normal_but"].visible) ||
             (c["battle/go_but"] && c["battle/go_but"].visible);
    }, "the result card", 120);
    game.noErrors();
  }],
];

(async () => {
  const executablePath = findChromium();
  let failed = 0;
  // VORN_BROWSER_TESTS=text runs only the tests whose names hold it.
  const chosen = tests.filter(([name]) => name.includes(process.env.VORN_BROWSER_TESTS || ""));
  for (const [name, run] of chosen) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-browser-"));
    const server = await serve(site);
    const context = await chromium.launchPersistentContext(profile, {
      executablePath, headless: true, viewport: {width: 450, height: 800},
      args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
    });
    let page = null;
    const open = async () => {
      page = context.pages()[0] || await context.newPage();
      const game = new Game(page);
      game.url = server.url;
      await page.goto(server.url);
      return game;
    };
    const started = Date.now();
    try {
      await run({open, server, context});
      console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    } catch (error) {
      failed++;
      console.log(`FAIL ${name}: ${error.message}`);
      if (keepAt && page && !page.isClosed()) {
        fs.mkdirSync(keepAt, {recursive: true});
        await page.screenshot({path: path.join(keepAt, `failed-${failed}.png`)}).catch(() => {});
      }
    } finally {
      await context.close();
      server.stop();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  }
  console.log(failed ? `${failed} of ${chosen.length} browser tests failed` : `all ${chosen.length} browser tests passed`);
  process.exit(failed ? 1 : 0);
})();
