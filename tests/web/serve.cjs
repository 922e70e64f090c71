// A static file server for the web build on 127.0.0.1, with the types a browser needs to
// stream the .wasm, compressed bodies (brotli or gzip, as the browser accepts) and caching
// headers: a file asked for with the build's version (?v=...) is kept for a year, the page and
// the service worker never. Used by the browser tests and by `./run.sh --web`.
//   node tests/web/serve.cjs FOLDER [PORT]    prints "serving http://127.0.0.1:PORT/"
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.json': 'application/json',
  '.svg': 'image/svg+xml', '.webmanifest': 'application/manifest+json',
};
// PNG is compressed already.
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.json', '.svg', '.webmanifest']);

// Compressed bodies are made once per file and its time stamp. Brotli at its best takes
// seconds for the wasm, so it is made in the background (from the start for every file of the
// folder) and gzip, made in a moment, goes out until it is ready.
const compressed = new Map();
const brotliOptions = (size) => ({ params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: size } });
function compress(file, stat, body) {
  const key = `${file}\n${stat.mtimeMs}\n${stat.size}`;
  let entry = compressed.get(key);
  if (!entry) {
    entry = { gzip: null, br: null };
    entry.brotliDone = new Promise((resolve) => zlib.brotliCompress(body, brotliOptions(body.length), (error, result) => {
      if (!error) entry.br = result;
      resolve();
    }));
    compressed.set(key, entry);
  }
  return entry;
}
function encode(entry, body, accepted) {
  const names = String(accepted || '').split(',').map((part) => part.trim().split(';')[0]);
  if (names.includes('br') && entry.br) return ['br', entry.br];
  if (names.includes('gzip') || names.includes('br')) {
    if (!entry.gzip) entry.gzip = zlib.gzipSync(body, { level: 9 });
    return ['gzip', entry.gzip];
  }
  return [null, body];
}

// Starts compressing every file of the folder that a browser gets compressed.
function compressAll(root) {
  const jobs = [];
  for (const name of fs.readdirSync(root)) {
    const file = path.join(root, name);
    const stat = fs.statSync(file);
    if (stat.isFile() && compressible.has(path.extname(name))) jobs.push(compress(file, stat, fs.readFileSync(file)).brotliDone);
  }
  return Promise.all(jobs);
}

// The build's version (cmake/web_page.cmake writes it); none in a folder without one.
function currentVersion(root) {
  try {
    return fs.readFileSync(path.join(root, 'version.txt'), 'utf8').trim();
  } catch {
    return null;
  }
}

// `options.log`, when given, gets every request answered: {path, status, bytes} (bytes as sent).
// The server's `compressed` promise ends once every file is ready at its smallest.
function serve(folder, port = 0, options = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, 'http://localhost');
    const name = decodeURIComponent(address.pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    const answer = (status, headers, body) => {
      response.writeHead(status, headers).end(body);
      if (options.log) options.log({ path: name, status, bytes: body ? body.length : 0 });
    };
    // Nothing outside the build folder, whatever the address says.
    if (file !== root && !file.startsWith(root + path.sep)) return answer(403, {});
    // A versioned address of another build than the folder's is gone, not these bytes.
    const version = address.searchParams.get('v');
    if (version !== null && version !== currentVersion(root)) return answer(404, {});
    fs.stat(file, (statError, stat) => {
      if (statError || !stat.isFile()) return answer(404, {});
      fs.readFile(file, (error, body) => {
        if (error) return answer(404, {});
        const extension = path.extname(file);
        const headers = {
          'Content-Type': types[extension] || 'application/octet-stream',
          'Cache-Control': address.searchParams.has('v') ? 'public, max-age=31536000, immutable' : 'no-store',
          'Vary': 'Accept-Encoding',
        };
        if (compressible.has(extension)) {
          const [encoding, encoded] = encode(compress(file, stat, body), body, request.headers['accept-encoding']);
          if (encoding) headers['Content-Encoding'] = encoding;
          body = encoded;
        }
        answer(200, headers, request.method === 'HEAD' ? null : body);
      });
    });
  });
  server.compressed = compressAll(root);
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [folder, port] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node tests/web/serve.cjs FOLDER [PORT]   (FOLDER holds index.html)');
    process.exit(2);
  }
  serve(folder, Number(port || 0)).then((server) => {
    console.log(`serving http://127.0.0.1:${server.address().port}/`);
  }, (error) => {
    console.error(`cannot serve on 127.0.0.1: ${error.message}`);
    process.exit(1);
  });
}
