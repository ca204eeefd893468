// CallStageWeb.share and openUrl: the system share sheet with a text, or a link into this app,
// else a panel showing it with a Copy button; a link opened in a new tab.
'use strict';

CallStageWeb.share = (() => {
  const $ = (id) => document.getElementById(id);
  let copiedLabel = 'Copied';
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
    // The app's address with `fragment` after its `#`.
    link(title, fragment) {
      const url = `${location.href.split('#')[0]}#${fragment}`;
      const offer = () => share.panel(url, title, 'Link copied');
      if (navigator.share) {
        navigator.share({ title, url }).catch((error) => {
          if (error.name !== 'AbortError') offer();
        });
      } else {
        offer();
      }
    },
    panel(text, title = 'Share CallStage', copied = 'Copied') {
      const panel = $('cs-share');
      $('cs-share-title').textContent = title;
      $('cs-share-text').textContent = text;
      $('cs-share-copy').textContent = 'Copy';
      copiedLabel = copied;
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
      $('cs-share-copy').textContent = copiedLabel;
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
