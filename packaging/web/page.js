// The page around the game: arguments from the address (?autoplay&stages=2 is --autoplay --stages 2),
// the loading bar, notices from the game, sound that starts at the first tap, and a check for WebGL2
// before anything is downloaded in vain.
(function () {
  'use strict';
  var notice = document.getElementById('notice');
  var loading = document.getElementById('loading');
  var bar = document.querySelector('#bar > div');
  var canvas = document.getElementById('canvas');

  function message(text, fatal) {
    notice.textContent = text;
    notice.className = fatal ? 'fatal' : '';
    notice.style.display = 'block';
    if (fatal) loading.style.display = 'none';
    if (!fatal) setTimeout(function () { if (notice.textContent === text) notice.style.display = 'none'; }, 8000);
  }

  function argumentsFromAddress() {
    var args = ['--content', '/content'];
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
    return args;
  }

  var hasWebGl2 = !!document.createElement('canvas').getContext('webgl2');
  var lines = [];
  var Module = {
    canvas: canvas,
    arguments: argumentsFromAddress(),
    print: function (text) { lines.push(text); console.log(text); },
    printErr: function (text) { lines.push(text); console.warn(text); },
    pluglineLines: lines,
    pluglineMessage: message,
    pluglineFirstFrame: function () {
      Module.pluglineFirstFrameTime = performance.now();
      loading.style.display = 'none';
      canvas.focus();
    },
    setStatus: function (text) {
      var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) bar.style.width = (100 * m[1] / m[3]) + '%';
    },
    onAbort: function (what) { message('Plugline stopped: ' + what, true); },
    // The game's state as an object (see plugline_state in the game).
    state: function () {
      if (!Module.calledRun || !Module._plugline_state) return { started: false };
      return JSON.parse(UTF8ToString(Module._plugline_state()));
    },
    preRun: [],
  };
  window.Module = Module;
  if (hasWebGl2) {
    var script = document.createElement('script');
    script.src = 'plugline.js';
    script.async = true;
    document.body.appendChild(script);
  } else {
    // Nothing is downloaded that could not run.
    message('Plugline needs WebGL2, which this browser does not offer (or has turned off). ' +
            'A current Chrome, Firefox or Safari will run it.', true);
  }

  // Browsers keep sound off until the player touches the page, as phones do: the first tap starts it.
  function resumeAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running') sdl.audioContext.resume();
  }
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
  // Long presses and double taps do not zoom or select on phones.
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
})();
