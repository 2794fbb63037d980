// Serves a folder (the browser version in build/web) on 127.0.0.1, compressed with gzip for
// browsers that take it, and prints its address.
//   node web/serve.mjs FOLDER [PORT]      (PORT 0, the default, takes a free one)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.json': 'application/json', '.txt': 'text/plain; charset=utf-8',
};

// Serves `folder` on 127.0.0.1:`port`; resolves to the server once it listens.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const compressed = new Map(); // path -> { mtimeMs, body }
  const server = createServer(async (request, response) => {
    try {
      const url = new URL(request.url, 'http://127.0.0.1');
      let path = normalize(join(root, decodeURIComponent(url.pathname)));
      if (path !== root && !path.startsWith(root + sep)) throw new Error('outside');
      let info = await stat(path);
      if (info.isDirectory()) {
        path = join(path, 'index.html');
        info = await stat(path);
      }
      const headers = { 'Content-Type': kTypes[extname(path)] || 'application/octet-stream',
                        'Cache-Control': 'no-cache' };
      let body;
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        let entry = compressed.get(path);
        if (!entry || entry.mtimeMs !== info.mtimeMs) {
          entry = { mtimeMs: info.mtimeMs, body: gzipSync(await readFile(path), { level: 9 }) };
          compressed.set(path, entry);
        }
        body = entry.body;
        headers['Content-Encoding'] = 'gzip';
      } else {
        body = await readFile(path);
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error('usage: node web/serve.mjs FOLDER [PORT]');
    process.exit(2);
  }
  const server = await serve(folder, Number(port || 0));
  console.log(`Dorvanel is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
