// The browser build's page as the tests and the benchmark drive it: the site served on loopback, Debian's
// chromium found, the game's automation (Module.vorn.command) with polling for what shows, and a new
// game played to the home screen.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const https = require("node:https");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { spawn, execFileSync } = require("node:child_process");

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try { return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim(); } catch (_) { /* next */ }
  }
  throw new Error("no chromium on PATH (Debian: apt-get install chromium), or set CHROMIUM");
}

// The site on 127.0.0.1 at a free port, through the project's own server (the right MIME types).
function serve(site) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(__dirname, "..", "serve.py"), site], {stdio: ["ignore", "pipe", "ignore"]});
    server.stdout.on("data", (data) => {
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(data.toString());
      if (match) resolve({url: match[0], stop: () => server.kill()});
    });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
}

// A stand-in for the web host a published game names (https://vornstory.test): a local https server
// with a certificate made for the run (openssl), which the browser is sent to by its host rules
// (`browserArgs`) and told to trust. A test sets `answer(request)` to {status, headers, body};
// `requests` lists what came, in order.
async function webHost() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "vorn-host-"));
  const key = path.join(folder, "key.pem"), cert = path.join(folder, "cert.pem");
  execFileSync("openssl", ["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "2",
                           "-subj", "/CN=vornstory.test", "-addext", "subjectAltName=DNS:vornstory.test"], {stdio: "ignore"});
  const host = {origin: "https://vornstory.test", requests: [], answer: () => ({status: 404})};
  const server = https.createServer({key: fs.readFileSync(key), cert: fs.readFileSync(cert)}, (request, response) => {
    let body = "";
    request.setEncoding("utf8");
    request.on("data", (part) => { body += part; });
    request.on("end", () => {
      const seen = {method: request.method, url: host.origin + request.url, type: request.headers["content-type"], body};
      host.requests.push(seen);
      const answer = host.answer(seen);
      response.writeHead(answer.status || 200, answer.headers || {});
      response.end(answer.body || "");
    });
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  host.browserArgs = [`--host-resolver-rules=MAP vornstory.test 127.0.0.1:${server.address().port}`];
  host.stop = () => { server.close(); fs.rmSync(folder, {recursive: true, force: true}); };
  return host;
}

// Console lines that are the browser's own remarks on a headless run, not the page's faults.
const kHarmless = [/ScriptProcessorNode is deprecated/, /GL Driver Message/, /GPU stall/];

class Game {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(error.message));
    page.on("console", (line) => {
      if (line.type() === "error" && !kHarmless.some((r) => r.test(line.text()))) this.errors.push(line.text());
    });
  }
  // Waits until the game runs and its first screen has been drawn.
  async started() {
    await this.page.waitForFunction(() => window.Module && Module.calledRun && Module.vorn, null, {timeout: 30000});
    await this.until((c) => c["title/enter"] && c["title/enter"].visible, "the title");
  }
  async command(line) {
    const answer = await this.page.evaluate((l) => Module.vorn.command(l), line);
    if (answer.startsWith("error: ")) throw new Error(`"${line}": ${answer}`);
    return answer;
  }
  async controls() {
    const dump = JSON.parse(await this.command("dump"));
    return Object.fromEntries(dump.controls.map((c) => [c.id, c]));
  }
  // Polls the screen until `wanted` holds of its controls (real time: the page runs on its own clock).
  async until(wanted, what, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    let last = {};
    while (Date.now() < end) {
      try { last = await this.controls(); } catch (_) { last = {}; }
      if (wanted(last)) return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`${what} did not show in ${seconds} s`);
  }
  // Taps a control once it shows and can be used. While a screen is being switched to, its controls can
  // be listed before taps reach them: such a tap is tried again.
  async tapWhenUsable(id, seconds = 20) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      await this.until((c) => c[id] && c[id].visible && c[id].interactable, `a usable ${id}`, seconds);
      const answer = await this.page.evaluate((l) => Module.vorn.command(l), `tap ${id}`);
      if (!answer.startsWith("error: ")) return;
      if (!answer.includes("unknown control") && !answer.includes("not shown")) throw new Error(`"tap ${id}": ${answer}`);
      await this.page.waitForTimeout(100);
    }
    throw new Error(`${id} could not be tapped in ${seconds} s`);
  }
  noErrors() { assert.deepEqual(this.errors, [], "the page reported errors"); }
}

// A PNG as rows of RGBA bytes (8-bit RGB or RGBA without interlacing, as chromium writes them).
function decodePng(buffer) {
  let offset = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (offset < buffer.length) {
    const length = buffer.readUInt32BE(offset), type = buffer.toString("latin1", offset + 4, offset + 8);
    const chunk = buffer.subarray(offset + 8, offset + 8 + length);
    if (type === "IHDR") {
      width = chunk.readUInt32BE(0); height = chunk.readUInt32BE(4);
      channels = {2: 3, 6: 4}[chunk[9]];
      if (chunk[8] !== 8 || !channels || chunk[12] !== 0) throw new Error("an unexpected PNG");
    } else if (type === "IDAT") data.push(chunk);
    offset += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data)), stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4), row = Buffer.alloc(stride), prior = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? row[i - channels] : 0, b = prior[i], c = i >= channels ? prior[i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predict = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[i] = (line[i] + predict) & 0xFF;
    }
    for (let x = 0; x < width; x++)
      for (let k = 0; k < 4; k++) pixels[(y * width + x) * 4 + k] = k < channels ? row[x * channels + k] : 255;
    row.copy(prior);
  }
  return {width, height, pixels};
}

// The share of the canvas's pixels in a box (fractions of the canvas) close to a colour, as shown.
async function shareNear(page, box, rgb, tolerance = 60) {
  const canvas = await page.$("#canvas");
  const shot = decodePng(await canvas.screenshot());
  const x0 = Math.floor(box[0] * shot.width), y0 = Math.floor(box[1] * shot.height);
  const x1 = Math.floor((box[0] + box[2]) * shot.width), y1 = Math.floor((box[1] + box[3]) * shot.height);
  let near = 0, all = 0;
  for (let y = y0; y < y1; y++)
    for (let x = x0; x < x1; x++, all++) {
      const i = (y * shot.width + x) * 4, p = shot.pixels;
      if (Math.abs(p[i] - rgb[0]) + Math.abs(p[i + 1] - rgb[1]) + Math.abs(p[i + 2] - rgb[2]) < tolerance) near++;
    }
  return near / all;
}

async function newGameToHome(game, name) {
  await game.tapWhenUsable("title/enter");
  await game.tapWhenUsable("story/skip");
  await game.tapWhenUsable("story/skip_yes");
  await game.until((c) => c["create/panel"] && c["create/panel"].visible, "the creation panel");
  await game.command("tap create/name");
  // The page's own input lies over the field; a phone's IME composes, then commits.
  await game.page.waitForSelector("#text-entry", {state: "visible", timeout: 5000});
  const cdp = await game.page.context().newCDPSession(game.page);
  await cdp.send("Input.imeSetComposition", {text: name, selectionStart: name.length, selectionEnd: name.length});
  await cdp.send("Input.insertText", {text: name});
  await game.until((c) => c["create/name"] && c["create/name"].text === name, "the typed name in the field", 5);
  await game.page.keyboard.press("Enter");
  await game.page.waitForSelector("#text-entry", {state: "hidden", timeout: 5000});
  await game.tapWhenUsable("create/name_ok");
  await game.tapWhenUsable("create/confirm_yes");
  await game.tapWhenUsable("create/done");
  return playToHome(game);
}

// Plays on as a player who wants the home screen would: the story's lines and skips, the opening's
// boss on auto, the result's way out, a creation panel again (its name confirmed as it stands).
async function playToHome(game, seconds = 180) {
  const end = Date.now() + seconds * 1000;
  // The creation panel first: the story's skip lies under it and would only restart the chapter.
  const kSteps = ["notice/ok", "create/done", "create/confirm_yes", "create/name_ok", "story/skip_yes", "story/skip",
                  "story/choice-1",
                  "story/next", "battle/story_next", "battle/go_but", "battle/normal_but"];
  while (Date.now() < end) {
    const c = await game.controls();
    if (c["home/explore"] && c["home/explore"].visible && !(c["notice/ok"] && c["notice/ok"].visible)) return c;
    const usable = (id) => c[id] && c[id].visible && c[id].interactable;
    const boss = Object.keys(c).find((id) => id.startsWith("map/boss-") && usable(id));
    const step = kSteps.find(usable) ||
                 (usable("battle/auto") && c["battle/auto_state"] && c["battle/auto_state"].text === "關" && "battle/auto") ||
                 boss;
    if (step) await game.page.evaluate((l) => Module.vorn.command(l), `tap ${step}`);
    await game.page.waitForTimeout(300);
  }
  throw new Error(`the home screen did not come in ${seconds} s`);
}

// Has the page's game read its settings with `settings` laid over the shipped ones (a test's web
// addresses): the content file is rewritten in the page's file system after it is loaded and before
// the game starts. Runs in the page, before its own scripts.
function settingsOverride(settings) {
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (value) => {
      if (value === module) return;
      module = value;
      const before = value.onRuntimeInitialized;
      value.onRuntimeInitialized = () => {
        const file = "/content/settings.json";
        const shipped = JSON.parse(FS.readFile(file, {encoding: "utf8"}));
        FS.writeFile(file, JSON.stringify(Object.assign(shipped, settings)));
        if (before) before();
      };
    },
  });
}

function homeShowsName(controls, name) {
  return Object.values(controls).some((c) => c.visible && c.text && c.text.includes(name));
}


module.exports = {findChromium, serve, webHost, Game, shareNear, newGameToHome, playToHome, homeShowsName, settingsOverride};
