// CallStageWeb.controls: the page's drawing of each control the web screen draws
// (src/platform/web/web_controls.h), by the control's key in a scene file, and the user's
// input on it, which goes to the engine through CallStageWeb.app. Each draws into parts of
// its object's element (CallStageWeb.dom.part). An image is the element's own fill, drawn with
// the element's transform by elements.js (and pictures.js when it changes on every frame).
// A control drawn from the fields it shows (ControlTraits::shown) is drawn by `draw(id, fields)`
// of its key, reached through drawFields.
'use strict';

CallStageWeb.controls = (() => {
  const app = () => CallStageWeb.app;
  const dom = CallStageWeb.dom;

  // The labelled form control inside the element's input part.
  function holder(id, tag, build) {
    const part = dom.part(id, 'input', 'label');
    let control = part.querySelector(tag);
    if (!control) {
      part.replaceChildren();
      const caption = document.createElement('span');
      caption.className = 'cs-input-label';
      control = document.createElement(tag);
      build(control);
      part.append(caption, control);
    }
    return { part, control, caption: part.querySelector('.cs-input-label') };
  }

  const warned = new Set();
  const drawings = {
    // The fields a control shows, drawn by the drawing of its key.
    drawFields(id, key, fields) {
      const drawing = drawings[key];
      if (drawing) return drawing.draw(id, fields);
      if (warned.has(key)) return undefined;
      warned.add(key);
      CallStageWeb.warn(`web: the page has no drawing of a '${key}' control; it shows without it`);
      return undefined;
    },
    text: {
      // `min`: the smallest size it may shrink to, to fit its element (0: none).
      draw(id, text, size, min) {
        const node = dom.part(id, 'text', 'span');
        node.textContent = text;
        node.style.fontSize = size + 'px';
        dom.fit(id, node, size, min);
        dom.said(id, text);
      },
    },
    // The element is a <button>, whose taps reach the engine (elements.js).
    button: {
      draw(id, label) {
        dom.part(id, 'label', 'span').textContent = label;
      },
    },
    rawImage: {
      // The camera's live picture (texture > 0), else the placeholder picture.
      camera(id, texture, placeholder) {
        const holder = dom.part(id, 'raw', 'div');
        const stream = texture ? CallStageWeb.camera.stream(texture) : null;
        if (stream) {
          const video = document.createElement('video');
          video.muted = true;
          video.autoplay = true;
          video.playsInline = true;
          video.srcObject = stream;
          holder.replaceChildren(video);
          video.play().catch(CallStageWeb.failed("playing the camera's picture"));
        } else if (placeholder) {
          const img = document.createElement('img');
          img.alt = '';
          img.src = dom.assetUrl(placeholder);
          holder.replaceChildren(img);
        } else {
          holder.replaceChildren();
        }
      },
      // Stored media on a raw image: a photo, or a muted looping video. A photo the browser
      // cannot decode gives way to the placeholder; a video it cannot play does too and is
      // reported to the engine, whose caller components then show the chosen picture in its
      // place.
      media(id, key, video, placeholder) {
        const holderPart = dom.part(id, 'raw', 'div');
        const url = CallStageWeb.storage.url(key);
        const fallback = () => {
          const img = document.createElement('img');
          img.alt = '';
          img.src = dom.assetUrl(placeholder);
          holderPart.replaceChildren(img);
        };
        if (!url) {
          CallStageWeb.warn(`web: the stored picture '${key}' is missing; the placeholder is shown`);
          fallback();
          return;
        }
        if (!video) {
          const img = document.createElement('img');
          img.alt = '';
          // A photo the browser cannot decode (a damaged file, a picture from a link) shows as
          // the placeholder, never as a broken image.
          img.onerror = () => {
            CallStageWeb.warn(`web: the stored picture '${key}' cannot be shown; the placeholder is shown`);
            fallback();
          };
          img.src = url;
          holderPart.replaceChildren(img);
          return;
        }
        const element = document.createElement('video');
        element.muted = true;
        element.loop = true;
        element.autoplay = true;
        element.playsInline = true;
        element.onerror = () => {
          fallback();
          app().videoUnplayable(key);
        };
        element.src = url;
        holderPart.replaceChildren(element);
        element.play().catch(CallStageWeb.failed('playing a stored video'));
      },
    },
    textField: {
      // `lines`: how many lines it shows; more than one wraps the text onto them, which still
      // holds no line break (Enter adds none, a pasted one becomes a space).
      // `error`: what is wrong with the value, shown under it, tied to it and announced.
      draw(id, label, value, maxLength, lines, error) {
        const { control, caption } = holder(id, lines > 1 ? 'textarea' : 'input', (input) => {
          if (lines > 1) {
            input.rows = lines;
            input.addEventListener('keydown', (event) => {
              if (event.key === 'Enter') event.preventDefault();
            });
          } else {
            input.type = 'text';
          }
          input.autocomplete = 'off';
          input.addEventListener('input', () => {
            const oneLine = input.value.replace(/\r\n?|\n/g, ' ');
            if (oneLine !== input.value) input.value = oneLine;
            app().text(id, oneLine);
          });
        });
        caption.textContent = label;
        if (maxLength > 0) control.maxLength = maxLength; else control.removeAttribute('maxlength');
        if (control.value !== value) control.value = value;
        if (!error && !control.hasAttribute('aria-invalid')) return;
        // Beside the field's label, not inside it: the label stays the field's name.
        const problem = dom.part(id, 'error', 'span');
        problem.id = `cs-error-${id}`;
        problem.setAttribute('role', 'alert');
        problem.textContent = error;
        if (error) {
          control.setAttribute('aria-invalid', 'true');
          control.setAttribute('aria-describedby', problem.id);
        } else {
          control.removeAttribute('aria-invalid');
          control.removeAttribute('aria-describedby');
        }
      },
    },
    choice: {
      draw(id, label, options, selected) {
        const { control, caption } = holder(id, 'select', (select) => {
          select.addEventListener('change', () => app().choice(id, select.selectedIndex));
        });
        caption.textContent = label;
        const labels = [...control.options].map((o) => o.textContent);
        if (labels.join('\n') !== options.join('\n')) {
          control.replaceChildren(...options.map((o, i) => {
            const option = document.createElement('option');
            option.value = String(i);
            option.textContent = o;
            return option;
          }));
        }
        control.selectedIndex = selected;
      },
    },
    // A list of entries, each its text, a smaller detail and its buttons; the text `empty` while
    // there is none.
    listView: {
      draw(id, { label, actions, empty, entries }) {
        const list = dom.part(id, 'list', 'ul');
        list.setAttribute('aria-label', label);
        list.replaceChildren(...entries.map(([text, detail], index) => {
          const item = document.createElement('li');
          const words = document.createElement('span');
          words.className = 'cs-list-words';
          const main = document.createElement('span');
          main.className = 'cs-list-text';
          main.textContent = text;
          const small = document.createElement('span');
          small.className = 'cs-list-detail';
          small.textContent = detail;
          words.append(main, small);
          item.append(words, ...actions.map((name, action) => {
            const button = document.createElement('button');
            button.type = 'button';
            button.textContent = name;
            button.setAttribute('aria-label', `${name}: ${text}, ${detail}`);
            button.addEventListener('click', () => app().entry(id, index, action));
            return button;
          }));
          return item;
        }));
        const note = dom.part(id, 'empty', 'p');
        note.textContent = entries.length ? '' : empty;
        note.hidden = entries.length > 0;
      },
    },
    filePicker: {
      // `accept`: 'image', 'video' or 'sound'.
      draw(id, label, accept, rules) {
        const { part, control } = holder(id, 'input', (input) => {
          input.type = 'file';
          input.accept = { image: 'image/*', video: 'video/*', sound: 'audio/*' }[accept];
          input.addEventListener('change', async () => {
            const file = input.files && input.files[0];
            input.value = '';
            if (!file) return;
            part.classList.add('cs-busy');
            const result = await CallStageWeb.pickedFile.check(file, accept, rules);
            part.classList.remove('cs-busy');
            const key = result.blob ? CallStageWeb.storage.addPicked(result.blob) : '';
            app().picked(id, file.name, key, result.width || 0, result.height || 0,
                         result.milliseconds || 0, result.error || '');
          });
        });
        part.classList.add('cs-picker');
        part.querySelector('.cs-input-label').textContent = label;
        control.setAttribute('aria-label', label);
      },
    },
  };
  return drawings;
})();
