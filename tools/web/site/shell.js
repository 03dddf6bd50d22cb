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
  // Every save reaches IndexedDB as soon as it is written; writes that come while one is under way are
  // carried by the next, so a closed tab loses nothing that the game had saved.
  let persisting = false;
  let persistAgain = false;
  function persist() {
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    FS.syncfs(false, (error) => {
      persisting = false;
      if (error) console.warn("vornstory: saving to IndexedDB failed", error);
      if (persistAgain) { persistAgain = false; persist(); }
    });
  }

  function mountDataFolder() {
    FS.mkdir(kDataFolder);
    FS.mount(IDBFS, {}, kDataFolder);
    Module.addRunDependency("vorn-data");
    FS.syncfs(true, (error) => {
      if (error) console.warn("vornstory: reading the saves from IndexedDB failed", error);
      Module.removeRunDependency("vorn-data");
    });
  }

  function leaving() {
    if (Module.calledRun && Module._vorn_web_background) Module._vorn_web_background();
    persist();
  }
  document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden") leaving(); });
  window.addEventListener("pagehide", leaving);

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
