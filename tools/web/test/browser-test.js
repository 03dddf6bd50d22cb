#!/usr/bin/env node
// The browser build played in Debian's chromium through playwright-core: the title, a new game with a
// name typed through an IME, reloads (also with the server gone: the offline worker serves the game),
// a page closed part way through an action, the web features against a stand-in https host (the version
// check, a refused check, the store link, feedback, a link in a new tab), a save the browser's storage
// refuses, and an exploration on auto to its result card. The page's automation (Module.vorn.command)
// takes the lines the headless runs take, so the tests use the same control ids. Each test runs in a
// fresh browser profile.
//   browser-test.js SITE-DIR [--keep DIR]     runs them all; exits 1 when any failed, naming each
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { findChromium, serve, webHost, Game, shareNear, newGameToHome, homeShowsName, settingsOverride } = require("./page-game");

const site = path.resolve(process.argv[2] || "build-web/site");
const keepAt = process.argv.indexOf("--keep") > 0 ? process.argv[process.argv.indexOf("--keep") + 1] : null;

// The web addresses a published game would set.
const kWeb = "https://vornstory.test";   // answered by webHost()
const kAddresses = {versionUrl: `${kWeb}/version`, storeLinkUrl: `${kWeb}/store`, feedbackUrl: `${kWeb}/feedback`,
                    anotherGameUrl: `${kWeb}/games`};
const kCors = {"Access-Control-Allow-Origin": "*"};

// Runs in the page: fills the origin's storage with a database of its own until a write of even half a
// kilobyte is refused; the bytes it holds.
function fillStorage() {
  const put = (db, size) => new Promise((done) => {
    const transaction = db.transaction("junk", "readwrite");
    transaction.objectStore("junk").put(new Uint8Array(size), Math.random());
    transaction.oncomplete = () => done(true);
    transaction.onabort = () => done(false);
  });
  return new Promise((resolve) => {
    const request = indexedDB.open("filler", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("junk");
    request.onsuccess = async () => {
      let total = 0;
      for (const size of [1 << 20, 1 << 16, 1 << 12, 1 << 9])
        while (await put(request.result, size)) total += size;
      request.result.close();
      resolve(total);
    };
  });
}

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
  ["a newer version found through the browser's fetch leads to the store's page in a new tab", async ({open, context, web}) => {
    const answers = {"/version": "2", "/store": `${web.origin}/shop`, "/shop": "<p>shop</p>"};
    web.answer = (request) => ({headers: kCors, body: answers[new URL(request.url).pathname]});
    const game = await open({settings: kAddresses});
    await game.page.waitForFunction(() => window.Module && Module.calledRun && Module.vorn, null, {timeout: 30000});
    const panel = await game.until((c) => c["title/update"] && c["title/update"].visible, "the update notice");
    assert.equal(panel["title/update_text"].text, "版本不符請更新\n若商店無更新鈕請重啟PLAY商店");
    const tab = context.waitForEvent("page");
    await game.tapWhenUsable("title/update_go");
    const shop = await tab;
    await shop.waitForLoadState();
    assert.equal(shop.url(), `${web.origin}/shop`);
    assert.deepEqual(web.requests.map((r) => r.url), [`${web.origin}/version`, `${web.origin}/store`, `${web.origin}/shop`]);
    game.noErrors();
  }],
  ["a version check the browser refuses (no CORS) plays offline; feedback posts and the other game opens", async ({open, context, web}) => {
    // The version's answer lacks the header that lets the page read it; the rest carry it.
    web.answer = (request) => new URL(request.url).pathname === "/version" ? {body: "1"} : {headers: kCors, body: "ok"};
    const game = await open({settings: kAddresses});
    await game.page.waitForFunction(() => window.Module && Module.calledRun && Module.vorn, null, {timeout: 30000});
    await game.until((c) => c["title/version"] && c["title/version"].text === "無法確認版本，可離線遊玩" &&
                            c["title/enter"].interactable, "the offline way in");
    await game.tapWhenUsable("title/feedback");
    await game.command("type feedback/name 小明");
    await game.command("type feedback/message 第三章的王 & 提示=1");
    await game.tapWhenUsable("feedback/send");
    await game.until((c) => c["feedback/result"] && c["feedback/result"].text === "感謝您的回饋！", "the thanks");
    const posts = web.requests.filter((r) => r.method === "POST");
    assert.deepEqual(posts.map(({url, type, body}) => ({url, type, fields: [...new URLSearchParams(body)]})), [{
      url: `${web.origin}/feedback`, type: "application/x-www-form-urlencoded",
      fields: [["entry.722691260", "小明"], ["entry.372762643", "第三章的王 & 提示=1"]]}]);
    await game.tapWhenUsable("feedback/close");
    const tab = context.waitForEvent("page");
    await game.tapWhenUsable("title/another_game");
    const other = await tab;
    await other.waitForLoadState();
    assert.equal(other.url(), `${web.origin}/games`);
    // The refused check is the browser's own console error; there is no other.
    assert.ok(game.errors.length > 0 && game.errors.every((e) => /CORS|Access-Control-Allow-Origin|ERR_FAILED/.test(e)),
              game.errors.join("; "));
  }],
  ["a save the browser's storage refuses is told to the player, and so is its recovery", async ({open, context}) => {
    // The site's storage made small before the page first uses it (the browser fixes an origin's quota
    // then), then filled to the brim beside the game's saves, so the next save's copy is refused.
    const cdp = await context.newCDPSession(context.pages()[0] || await context.newPage());
    const game = await open({before: (url) => cdp.send("Storage.overrideQuotaForOrigin",
                                                       {origin: new URL(url).origin, quotaSize: 16 * 1024 * 1024})});
    await game.started();
    await game.page.evaluate(() => navigator.serviceWorker.ready);
    await game.tapWhenUsable("title/settings");
    await game.until((c) => c["title/bgm"] && c["title/bgm"].interactable, "the settings");
    const filled = await game.page.evaluate(fillStorage);
    assert.ok(filled > 0, "the storage could not be filled");
    const noticeShown = (text) => (c) => c["notice/text"] && c["notice/text"].visible && c["notice/text"].text === text;
    await game.command("tap title/bgm");
    await game.until(noticeShown("無法將存檔寫入瀏覽器：儲存空間已滿。遊戲會在下次存檔時再試，在那之前的進度可能無法保留。"),
                     "the storage full notice");
    await game.page.evaluate(() => new Promise((done) => { indexedDB.deleteDatabase("filler").onsuccess = done; }));
    await game.tapWhenUsable("notice/ok");
    // The browser gives a deleted database's space back in its own time: a save refused meanwhile is
    // retried by the next one, as a player's next save would retry it.
    const recovered = noticeShown("瀏覽器中的存檔已恢復正常。");
    let shown = false;
    for (let save = 0; save < 30 && !shown; save++) {
      await game.command("tap title/bgm");
      await game.page.waitForTimeout(1000);
      shown = recovered(await game.controls());
    }
    assert.ok(shown, "no save was taken again in thirty tries");
    game.noErrors();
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
  const web = await webHost();
  for (const [name, run] of chosen) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-browser-"));
    const server = await serve(site);
    const context = await chromium.launchPersistentContext(profile, {
      executablePath, headless: true, viewport: {width: 450, height: 800}, ignoreHTTPSErrors: true,
      args: [...web.browserArgs, "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"],
    });
    let page = null;
    // The page opened on the site; `settings` are laid over the shipped content's (its web addresses).
    // `before` runs with the site's address before the page is opened.
    const open = async ({settings, before} = {}) => {
      page = context.pages()[0] || await context.newPage();
      const game = new Game(page);
      game.url = server.url;
      if (settings) await page.addInitScript(settingsOverride, settings);
      if (before) await before(server.url);
      await page.goto(server.url);
      return game;
    };
    const started = Date.now();
    try {
      web.requests = [];
      await run({open, server, context, web});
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
  web.stop();
  console.log(failed ? `${failed} of ${chosen.length} browser tests failed` : `all ${chosen.length} browser tests passed`);
  process.exit(failed ? 1 : 0);
})();
