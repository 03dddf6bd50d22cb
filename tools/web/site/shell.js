// The page around the game: the data folder on IndexedDB, the name field's real input, the phone's back
// key, the offline worker and the loading line. The game calls Module.vorn's functions; the page calls
// the game through the functions it exports (vorn_web_*).
"use strict";

(function () {
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const entry = document.getElementById("text-entry");
  const kDataFolder = "/data";
  const kLogicalWidth = 720;

  // ---- saves: the data folder lives in IndexedDB ----
  // The folder is in the page's memory while the game runs and is copied into one IndexedDB store: read
  // back whole before the game starts, and after every change the game makes (a save's renames, and when
  // the page is hidden) the files that differ from what the store holds are written in one transaction,
  // so the store always holds the folder as it was at one moment. A copy is taken once the game's pass
  // that changed the folder is over (a save renames several files in one pass), and changes that come
  // while a copy is under way are carried by the next. The game is told of every copy's outcome, so a
  // refused copy (the site's storage full, storage turned off) reaches the player as a failed save does.
  const kDatabase = "vornstory-saves";
  const kStore = "files";
  let database = null;   // null: IndexedDB could not be opened or read, and the saves are not written over
  let stored = new Map();   // path under the folder -> its bytes (null for a folder), as the store holds it
  let copying = false;
  let copyAgain = false;
  let copyDue = false;

  function readFolder() {
    const files = new Map();
    (function walk(folder, prefix) {
      for (const name of FS.readdir(folder)) {
        if (name === "." || name === "..") continue;
        const path = folder + "/" + name, mode = FS.stat(path).mode;
        if (FS.isDir(mode)) { files.set(prefix + name, null); walk(path, prefix + name + "/"); }
        else if (FS.isFile(mode)) files.set(prefix + name, FS.readFile(path));
      }
    })(kDataFolder, "");
    return files;
  }

  function sameBytes(a, b) {
    if (a === null || b === null || a === undefined || b === undefined) return a === b;
    if (a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  function tellGame(error) {
    if (error) console.warn("vornstory: saving to IndexedDB failed", error);
    const full = error && error.name === "QuotaExceededError";
    if (Module.calledRun && Module._vorn_web_stored) Module._vorn_web_stored(!error ? 0 : full ? 1 : 2);
  }

  function copyFolder() {
    if (copying) { copyAgain = true; return; }
    if (!database) return tellGame(new Error("IndexedDB is not available"));
    const now = readFolder();
    const changed = [...now].filter(([path, bytes]) => !stored.has(path) || !sameBytes(stored.get(path), bytes));
    const gone = [...stored.keys()].filter((path) => !now.has(path));
    // Nothing to write: the store already holds the folder as it is (also after a refused copy whose
    // changes a later save took back), which the game hears as a copy taken.
    if (!changed.length && !gone.length) return tellGame(null);
    copying = true;
    const finish = (error) => {
      copying = false;
      if (!error) stored = now;
      tellGame(error);
      if (copyAgain) { copyAgain = false; copyFolder(); }
    };
    let transaction;
    try {
      transaction = database.transaction(kStore, "readwrite");
      const store = transaction.objectStore(kStore);
      for (const [path, bytes] of changed) store.put(bytes, path);
      for (const path of gone) store.delete(path);
    } catch (error) {
      return finish(error);
    }
    transaction.oncomplete = () => finish(null);
    // A refused write aborts the whole transaction: the store keeps the folder as the last copy left it.
    transaction.onabort = () => finish(transaction.error || new Error("the copy to IndexedDB was aborted"));
  }

  function persist() {
    if (copyDue) return;
    copyDue = true;
    setTimeout(() => { copyDue = false; copyFolder(); }, 0);
  }

  function mountDataFolder() {
    FS.mkdir(kDataFolder);
    Module.addRunDependency("vorn-data");
    const ready = (error) => {
      if (error) {
        database = null;
        console.warn("vornstory: the saves in IndexedDB could not be read", error);
      }
      Module.removeRunDependency("vorn-data");
    };
    let request;
    try { request = indexedDB.open(kDatabase, 1); } catch (error) { return ready(error); }
    request.onupgradeneeded = () => request.result.createObjectStore(kStore);
    request.onerror = () => ready(request.error);
    request.onsuccess = () => {
      database = request.result;
      const transaction = database.transaction(kStore, "readonly");
      const keys = transaction.objectStore(kStore).getAllKeys();
      const values = transaction.objectStore(kStore).getAll();
      transaction.onabort = () => ready(transaction.error || new Error("reading the saves was aborted"));
      transaction.oncomplete = () => {
        // Keys sort folders before what they hold ("a" < "a/b").
        keys.result.forEach((path, i) => {
          const bytes = values.result[i];
          if (bytes === null) FS.mkdir(kDataFolder + "/" + path);
          else FS.writeFile(kDataFolder + "/" + path, bytes);
          stored.set(path, bytes);
        });
        ready(null);
      };
    };
  }

  // The game saves as it does going to the background, and the copy starts at once: a hidden page may
  // be frozen or closed before a timer runs. Shown again, the game takes up the time it was away.
  let away = false;
  function leaving() {
    if (away) return;
    away = true;
    if (Module.calledRun && Module._vorn_web_background) Module._vorn_web_background();
    copyFolder();
  }
  function back() {
    if (!away) return;
    away = false;
    if (Module.calledRun && Module._vorn_web_foreground) Module._vorn_web_foreground();
  }
  document.addEventListener("visibilitychange", () => (document.visibilityState === "hidden" ? leaving() : back()));
  window.addEventListener("pagehide", leaving);
  window.addEventListener("pageshow", back);

  // ---- the name field: a real input, so the phone's keyboard and any IME work ----
  function toPage(x, y) {
    const box = canvas.getBoundingClientRect();
    const scale = box.width / kLogicalWidth;
    return {left: box.left + x * scale, top: box.top + y * scale, scale: scale};
  }

  function sendText() {
    const bytes = lengthBytesUTF8(entry.value) + 1;
    const text = _malloc(bytes);
    stringToUTF8(entry.value, text, bytes);
    Module._vorn_web_text(text);
    _free(text);
  }

  function openTextEntry(x, y, width, height, text, maxChars, fontPixels) {
    const at = toPage(x, y);
    const stage = document.getElementById("stage").getBoundingClientRect();
    entry.style.left = (at.left - stage.left) + "px";
    entry.style.top = (at.top - stage.top) + "px";
    entry.style.width = (width * at.scale) + "px";
    entry.style.height = (height * at.scale) + "px";
    entry.style.fontSize = (fontPixels * at.scale) + "px";
    entry.maxLength = maxChars > 0 ? maxChars * 2 : 524288;   // a code point may take two UTF-16 units
    entry.value = text;
    entry.style.display = "block";
    entry.focus();
  }

  function closeTextEntry() {
    if (entry.style.display === "none") return;
    entry.style.display = "none";
    entry.blur();
    canvas.focus();
  }

  // What the input holds goes to the game as it changes; a composition (an IME) is sent when committed.
  let composing = false;
  entry.addEventListener("compositionstart", () => { composing = true; });
  entry.addEventListener("compositionend", () => { composing = false; sendText(); });
  entry.addEventListener("input", () => { if (!composing) sendText(); });
  entry.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && !composing) { event.preventDefault(); Module._vorn_web_text_done(); }
  });
  entry.addEventListener("blur", () => {
    if (entry.style.display !== "none" && Module.calledRun) Module._vorn_web_text_done();
  });
  for (const type of ["pointerdown", "pointerup", "touchstart", "touchend", "mousedown", "mouseup"])
    entry.addEventListener(type, (event) => event.stopPropagation());

  // ---- the back key of a phone browser goes through the game's back action ----
  // One history entry of our own stands in front of the page: a back press pops it, the game takes the
  // press, and the entry is put back; a press the game does not take (nothing open) leaves the page.
  // The entry is made at the player's first touch or key: browsers skip, on a back press, entries a
  // page made before anyone used it.
  let guarded = false;
  function guard() {
    if (guarded) return;
    guarded = true;
    history.pushState({vornstory: true}, "");
  }
  for (const type of ["pointerdown", "keydown"]) window.addEventListener(type, guard, {capture: true});
  window.addEventListener("popstate", () => {
    guarded = false;
    if (Module.calledRun && Module._vorn_web_back && Module._vorn_web_back()) guard();
    else history.back();
  });

  // ---- the offline worker ----
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch((error) => console.warn("vornstory: no offline worker", error));
  }

  window.Module = {
    canvas: canvas,
    arguments: ["--data-dir", kDataFolder],
    preRun: [mountDataFolder],
    setStatus: (text) => { status.textContent = text ? "載入中…" : ""; status.style.display = text ? "" : "none"; },
    onAbort: () => { status.style.display = ""; status.textContent = "遊戲無法啟動，請重新整理頁面。"; },
    vorn: {
      persist: persist, openTextEntry: openTextEntry, closeTextEntry: closeTextEntry,
      // The automation the headless runs take, one line at a time (the browser tests drive it).
      command: (line) => {
        const bytes = lengthBytesUTF8(line) + 1;
        const text = _malloc(bytes);
        stringToUTF8(line, text, bytes);
        const answer = Module._vorn_web_command(text);
        _free(text);
        const result = UTF8ToString(answer);
        _free(answer);
        return result;
      },
    },
  };
})();
