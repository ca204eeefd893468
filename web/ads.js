// Test ads of the simulated ad networks, drawn by the page: nothing is fetched, and every ad
// says it is a test ad. The C++ presenter (src/platform/web/web_ads.cpp) calls in here, and
// counts the rewarded video down; the user's close goes back through CallStageWeb.app.
'use strict';

CallStageWeb.ads = (() => {
  const layer = () => document.getElementById('cs-ads');
  let fullScreen = null;
  const banners = new Map();

  function el(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }
  function closeButton(label, onClick) {
    const button = el('button', 'cs-ad-close', label);
    button.type = 'button';
    button.addEventListener('click', onClick);
    return button;
  }
  const close = () => CallStageWeb.app.adClose();

  const titles = {
    interstitial: 'Test interstitial',
    rewarded: 'Test rewarded video',
    secondary: 'Test interstitial · secondary network',
  };

  return {
    fullScreen(kind, unit) {
      this.closeFullScreen();
      const ad = el('section', 'cs-ad cs-ad-full cs-ad-' + kind);
      ad.setAttribute('role', 'dialog');
      ad.setAttribute('aria-modal', 'true');
      ad.setAttribute('aria-label', titles[kind]);
      ad.append(el('span', 'cs-ad-badge', 'Test ad'),
                el('h2', 'cs-ad-title', titles[kind]),
                el('p', 'cs-ad-unit', unit || '(no unit identifier)'),
                el('p', 'cs-ad-note', 'Shown by the simulated ad network. Nothing leaves this device.'));
      const button = closeButton('Close ad', close);
      if (kind === 'rewarded') ad.append(el('p', 'cs-ad-countdown'));
      ad.append(button);
      layer().append(ad);
      fullScreen = ad;
      CallStageWeb.modal.show(ad, button, close);
      CallStageWeb.device.adOnScreen(true);
    },
    // The rewarded video's seconds left to its reward; 0 once it is earned.
    countdown(left) {
      const status = fullScreen && fullScreen.querySelector('.cs-ad-countdown');
      if (status) status.textContent = left > 0 ? `Reward in ${left} s` : 'Reward earned';
    },
    closeFullScreen() {
      if (!fullScreen) return;
      fullScreen.remove();
      CallStageWeb.modal.hide(fullScreen);
      fullScreen = null;
      CallStageWeb.device.adOnScreen(false);
    },
    banner(unit, shown) {
      if (!shown) {
        if (banners.has(unit)) banners.get(unit).remove();
        banners.delete(unit);
        return;
      }
      if (banners.has(unit)) return;
      const banner = el('aside', 'cs-ad cs-ad-banner');
      banner.setAttribute('aria-label', 'Test banner');
      banner.append(el('span', 'cs-ad-badge', 'Test ad'), el('span', 'cs-ad-unit', unit || '(no unit identifier)'));
      layer().append(banner);
      banners.set(unit, banner);
    },
    debugger(lines) {
      const old = layer().querySelector('.cs-ad-debugger');
      if (old) {
        old.remove();
        CallStageWeb.modal.hide(old);
      }
      const panel = el('section', 'cs-ad cs-ad-debugger');
      panel.setAttribute('role', 'dialog');
      panel.setAttribute('aria-modal', 'true');
      panel.setAttribute('aria-label', 'Mediation debugger');
      const list = el('ul', 'cs-ad-report');
      list.append(...lines.map((line) => el('li', '', line.replace(/^mediation debugger:\s*/, ''))));
      const closeDebugger = () => {
        panel.remove();
        CallStageWeb.modal.hide(panel);
      };
      const closeIt = closeButton('Close', closeDebugger);
      panel.append(el('h2', 'cs-ad-title', 'Mediation debugger'), list, closeIt);
      layer().append(panel);
      CallStageWeb.modal.show(panel, closeIt, closeDebugger);
    },
  };
})();
