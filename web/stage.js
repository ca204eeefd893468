// CallStageWeb.screen: the stage the scene is drawn on, in CSS pixels; its size is cached and
// updated by a ResizeObserver, so a frame never forces a layout to read it.
'use strict';

CallStageWeb.screen = (() => {
  const stageSize = { width: 360, height: 740 };
  return {
    stageWidth: () => stageSize.width,
    stageHeight: () => stageSize.height,
    width: () => Math.round(stageSize.width * (window.devicePixelRatio || 1)),
    height: () => Math.round(stageSize.height * (window.devicePixelRatio || 1)),
    observe(element) {
      const measure = () => {
        stageSize.width = element.clientWidth;
        stageSize.height = element.clientHeight;
      };
      measure();
      new ResizeObserver(measure).observe(element);
    },
  };
})();
