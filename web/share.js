// CallStageWeb.share and openUrl: the system share sheet with the text alone, else a panel
// showing the text with a Copy button; a link opened in a new tab.
'use strict';

CallStageWeb.share = (() => {
  const $ = (id) => document.getElementById(id);
  const share = {
    text(text) {
      if (navigator.share) {
        navigator.share({ text }).catch((error) => {
          if (error.name !== 'AbortError') share.panel(text);
        });
      } else {
        share.panel(text);
      }
    },
    panel(text) {
      const panel = $('cs-share');
      $('cs-share-text').textContent = text;
      $('cs-share-copy').textContent = 'Copy';
      panel.hidden = false;
      CallStageWeb.modal.show(panel, $('cs-share-copy'), share.close);
    },
    close() {
      const panel = $('cs-share');
      if (panel.hidden) return;
      panel.hidden = true;
      CallStageWeb.modal.hide(panel);
    },
    async copy() {
      const text = $('cs-share-text').textContent;
      try {
        await navigator.clipboard.writeText(text);
      } catch {
        // Without the asynchronous clipboard (an insecure page): the selection is copied.
        const range = document.createRange();
        range.selectNodeContents($('cs-share-text'));
        getSelection().removeAllRanges();
        getSelection().addRange(range);
        document.execCommand('copy');
      }
      $('cs-share-copy').textContent = 'Copied';
    },
    init() {
      $('cs-share-copy').addEventListener('click', share.copy);
      $('cs-share-close').addEventListener('click', share.close);
    },
  };
  return share;
})();

CallStageWeb.openUrl = (url) => {
  window.open(url, '_blank', 'noopener');
};
