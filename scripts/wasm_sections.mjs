// The sections of a WebAssembly module, for the size break-down of scripts/web_bench.mjs.
// wasmSections(bytes) gives each section in file order as { id, name, body }: `id` the
// section's number (10 the code, 11 the data), `name` a custom section's name or the kind's,
// `body` its bytes without the header.
const kKinds = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start',
                'element', 'code', 'data', 'data count', 'tag'];

// The unsigned LEB128 number at `at`: [value, the offset after it].
function leb128(bytes, at) {
  let value = 0;
  for (let shift = 0; ; shift += 7) {
    const byte = bytes[at++];
    value += (byte & 0x7f) * 2 ** shift;
    if (byte < 0x80) return [value, at];
  }
}

export function wasmSections(bytes) {
  const magic = [0x00, 0x61, 0x73, 0x6d];
  if (bytes.length < 8 || magic.some((b, i) => bytes[i] !== b)) throw new Error('not a WebAssembly module');
  const sections = [];
  for (let at = 8; at < bytes.length;) {
    const id = bytes[at];
    const [size, start] = leb128(bytes, at + 1);
    if (start + size > bytes.length) throw new Error(`section ${id} at byte ${at} runs past the end`);
    let body = bytes.subarray(start, start + size);
    let name = kKinds[id] ?? `unknown ${id}`;
    if (id === 0) {
      const [length, from] = leb128(body, 0);
      name = new TextDecoder().decode(body.subarray(from, from + length));
      body = body.subarray(from + length);
    }
    sections.push({ id, name, body });
    at = start + size;
  }
  return sections;
}
