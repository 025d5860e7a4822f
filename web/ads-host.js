// The page's stand-in for the host platform's advertising service and system information,
// behaving as a real host does: answers come later, never inside the call. A banner and
// custom adverts are boxes over the canvas at the positions the game passes; a rewarded
// video is a full-screen overlay with a countdown, a close button that closes it early
// before the end, and a close button once it has ended.
//
// The game calls window.sanguoAdsHost (app side: platform/ads/WebAdHost.cpp) and collects
// the answers once a frame with takeEvents(), so every callback runs on its own frame.
// The query string fixes the outcome for tests:
//   ?ads=finish       every video plays its countdown and closes watched to the end
//   ?ads=close_early  every video closes early, a second in
//   ?ads=fail         no video can be had: every load and show of a video fails
//   ?ads=silent       video loads and shows are never answered
//   ?ads=off          adverts are switched off in the game's adapter
// Without one, the player decides with the close button.
(function () {
  'use strict';
  var VIDEO_SECONDS = 3;
  var CLOSE_EARLY_MS = 1000;
  var NO_ADVERT = 1004;
  var MODES = ['finish', 'close_early', 'fail', 'silent', 'off'];

  var query = new URLSearchParams(window.location.search).get('ads');
  var mode = MODES.indexOf(query) >= 0 ? query : 'player';
  var events = [];
  var adverts = {};
  var video = null;  // the overlay on screen: {ad, node, timer, ended}

  function post(event) { events.push(event); }
  function later(fn, ms) { return window.setTimeout(fn, ms || 0); }

  function layer() {
    var node = document.getElementById('sanguo-ads');
    if (!node) {
      node = document.createElement('div');
      node.id = 'sanguo-ads';
      node.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;z-index:10;';
      document.body.appendChild(node);
    }
    return node;
  }

  function place(a) {
    var s = a.node.style;
    s.left = a.style.left + 'px';
    s.top = a.style.top + 'px';
    s.width = Math.max(0, a.size.width) + 'px';
    s.height = Math.max(0, a.size.height) + 'px';
    s.display = a.shown && !a.destroyed ? 'flex' : 'none';
  }

  function box(ad, kind, text) {
    var node = document.createElement('div');
    node.className = 'sanguo-ad-box sanguo-ad-' + kind;
    node.dataset.ad = String(ad);
    node.textContent = text;
    node.style.cssText = 'position:absolute;display:none;align-items:center;justify-content:center;' +
      'box-sizing:border-box;background:#fff8e6;border:2px solid #e0902c;border-radius:6px;' +
      'color:#8a5a1c;font:12px sans-serif;pointer-events:none;';
    layer().appendChild(node);
    return node;
  }

  function closeVideo(ended) {
    if (!video) return;
    window.clearInterval(video.timer);
    window.clearTimeout(video.auto);
    video.node.remove();
    var ad = video.ad;
    video = null;
    post({ type: 'close', ad: ad, ended: ended, message: ended ? '' : 'closed before its end' });
  }

  function playVideo(ad) {
    var node = document.createElement('div');
    node.id = 'sanguo-ad-video';
    node.style.cssText = 'position:fixed;inset:0;z-index:20;background:rgba(10,14,20,0.92);' +
      'display:flex;align-items:center;justify-content:center;color:#fff;font:20px sans-serif;';
    var text = document.createElement('div');
    text.id = 'sanguo-ad-countdown';
    var close = document.createElement('button');
    close.id = 'sanguo-ad-close';
    close.textContent = '关闭';
    close.style.cssText = 'position:absolute;right:16px;top:16px;padding:6px 14px;font:16px sans-serif;' +
      'border:0;border-radius:14px;background:rgba(255,255,255,0.25);color:#fff;';
    node.appendChild(text);
    node.appendChild(close);
    layer().appendChild(node);
    var left = VIDEO_SECONDS;
    video = { ad: ad, node: node, ended: false };
    function tick() {
      text.textContent = left > 0 ? '广告 ' + left + ' 秒' : '奖励已获得';
      if (left <= 0) {
        video.ended = true;
        window.clearInterval(video.timer);
        if (mode === 'finish') closeVideo(true);
      }
      left -= 1;
    }
    close.addEventListener('click', function (e) {
      e.stopPropagation();
      closeVideo(video.ended);
    });
    tick();
    video.timer = window.setInterval(tick, 1000);
    if (mode === 'close_early') video.auto = later(function () { closeVideo(false); }, CLOSE_EARLY_MS);
  }

  window.sanguoAdsHost = {
    switchedOff: mode === 'off',
    mode: mode,

    takeEvents: function () {
      var out = events;
      events = [];
      return JSON.stringify(out);
    },

    systemInfo: function () {
      later(function () {
        post({ type: 'systemInfo', width: window.innerWidth, height: window.innerHeight });
      });
    },

    // kind: "banner", "custom" or "video"; style: {left, top, width, height}.
    create: function (ad, kind, style, layout) {
      var a = { kind: kind, style: style, size: { width: style.width, height: style.height },
                shown: false, destroyed: false, node: null };
      adverts[ad] = a;
      if (kind === 'banner') {
        // A host sizes a banner itself, at least 300 wide and a third as high, and says so.
        var width = Math.min(Math.max(style.width, 300), Math.max(window.innerWidth, 300));
        a.size = { width: width, height: Math.round(width / 3.5) };
        a.node = box(ad, kind, '横幅广告');
        later(function () {
          if (!a.destroyed) post({ type: 'resize', ad: ad, width: a.size.width, height: a.size.height });
        });
      } else if (kind === 'custom') {
        // The game names its layouts; the grid of several adverts takes a wide box.
        a.size = layout === '矩阵' ? { width: 300, height: 240 } : { width: 60, height: 200 };
        a.node = box(ad, kind, '推荐');
      }
      if (a.node) place(a);
    },

    setPosition: function (ad, left, top) {
      var a = adverts[ad];
      if (!a || a.destroyed) return;
      a.style.left = left;
      a.style.top = top;
      if (a.node) place(a);
    },

    load: function (ad, request) {
      var a = adverts[ad];
      if (a && a.kind === 'video' && mode === 'silent') return;
      later(function () {
        if (!a || a.destroyed) {
          post({ type: 'answer', request: request, ok: false, code: 1, message: 'no such advert' });
        } else if (a.kind === 'video' && mode === 'fail') {
          post({ type: 'answer', request: request, ok: false, code: NO_ADVERT, message: 'no advert to show' });
        } else {
          post({ type: 'answer', request: request, ok: true, code: 0, message: 'ok' });
          if (a.kind === 'video') post({ type: 'load', ad: ad, reward: 0 });
        }
      });
    },

    show: function (ad, request) {
      var a = adverts[ad];
      if (a && a.kind === 'video' && mode === 'silent') return;
      later(function () {
        if (!a || a.destroyed) {
          post({ type: 'answer', request: request, ok: false, code: 1, message: 'no such advert' });
        } else if (a.kind !== 'video') {
          a.shown = true;
          place(a);
          post({ type: 'answer', request: request, ok: true, code: 0, message: 'ok' });
        } else if (mode === 'fail') {
          post({ type: 'answer', request: request, ok: false, code: NO_ADVERT, message: 'no advert to show' });
        } else if (video) {
          post({ type: 'answer', request: request, ok: false, code: 1, message: 'a video is on screen already' });
        } else {
          post({ type: 'answer', request: request, ok: true, code: 0, message: 'ok' });
          playVideo(ad);
        }
      });
    },

    hide: function (ad) {
      var a = adverts[ad];
      if (!a || a.destroyed) return;
      a.shown = false;
      if (a.node) place(a);
    },

    // Harmless on an advert destroyed already.
    destroy: function (ad) {
      var a = adverts[ad];
      if (!a || a.destroyed) return;
      a.destroyed = true;
      a.shown = false;
      if (a.node) a.node.remove();
      if (video && video.ad === ad) closeVideo(false);
    },
  };
})();
