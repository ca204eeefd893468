// CallStageWeb.modal: the page's dialogs (test ads, the share panel, the mediation debugger).
// While one is open everything else on the page is inert and Tab goes round the dialog's own
// controls; Escape closes it as its close button does; closing gives the focus back to where
// it was (or to the screen's heading when that is gone).
'use strict';

CallStageWeb.modal = (() => {
  const $ = (id) => document.getElementById(id);
  const stack = [];
  const regions = () => [$('cs-scene'), $('cs-share'), $('cs-devpanel'), ...$('cs-ads').children];
  function apply() {
    const top = stack.at(-1);
    for (const el of regions()) el.inert = Boolean(top) && el !== top.dialog;
  }
  document.addEventListener('keydown', (event) => {
    const top = stack.at(-1);
    if (top && event.key === 'Escape') {
      event.preventDefault();
      top.close();
      return;
    }
    if (!top || event.key !== 'Tab') return;
    const controls = [...top.dialog.querySelectorAll('button, [href], input, [tabindex]:not([tabindex="-1"])')]
      .filter((el) => !el.disabled && el.checkVisibility());
    if (controls.length === 0) return;
    const at = controls.indexOf(document.activeElement);
    const next = event.shiftKey ? (at <= 0 ? controls.length - 1 : at - 1)
                                : (at < 0 || at === controls.length - 1 ? 0 : at + 1);
    event.preventDefault();
    controls[next].focus();
  });
  return {
    open: () => stack.length > 0,
    // Shows `dialog` over the rest with the focus on `focus`; `close` closes it (Escape).
    show(dialog, focus, close) {
      if (!stack.some((entry) => entry.dialog === dialog)) {
        stack.push({ dialog, close, returnTo: document.activeElement });
      }
      apply();
      focus.focus();
    },
    hide(dialog) {
      const index = stack.findIndex((entry) => entry.dialog === dialog);
      if (index < 0) return;
      const [{ returnTo }] = stack.splice(index, 1);
      apply();
      if (returnTo && returnTo.isConnected && returnTo.checkVisibility()) {
        returnTo.focus({ preventScroll: true });
      } else {
        CallStageWeb.dom.refocus();
      }
    },
  };
})();
