// Installable and offline: the page names its manifest (with icons that load), a first visit
// leaves the game's files in the service worker's cache of its version, a later visit
// downloads nothing but the page, and with the network off (DevTools, and the server gone) a
// reload plays to the main menu with the cash kept. Prints the bytes of both visits as DevTools
// counts them (what crossed the network, compressed) and as the server sent them.
//   node tests/web/offline_e2e.cjs BUILD_DIR
const fs = require('fs');
const os = require('os');
const path = require('path');
const { sleep, probe, waitFor, waitForScene, open, launch, waitForFlush, withoutAds, playIntroduction,
  playPointerTutorial, run } = require('./lib.cjs');
const { serve } = require('./serve.cjs');

const [buildDir] = process.argv.slice(2);
if (!buildDir) {
  console.error('usage: node tests/web/offline_e2e.cjs BUILD_DIR');
  process.exit(2);
}

// The bytes that crossed the network, by DevTools: the page's requests and its service
// worker's (which fetches the page itself once it is installed).
async function countTransfers(browser, page) {
  const counted = { bytes: 0 };
  const watch = async (session) => {
    await session.send('Network.enable');
    session.on('Network.loadingFinished', (event) => { counted.bytes += event.encodedDataLength; });
  };
  const workers = new Set();
  const watchWorker = async (target) => {
    if (target.type() !== 'service_worker' || workers.has(target)) return;
    workers.add(target);
    await watch(await target.createCDPSession());
  };
  await watch(await page.createCDPSession());
  await Promise.all(browser.targets().map(watchWorker));
  browser.on('targetcreated', watchWorker);
  counted.stop = () => browser.off('targetcreated', watchWorker);
  return counted;
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'foodstall-offline-'));
  let sent = [];
  const server = await serve(buildDir, 0, { log: (entry) => sent.push(entry) });
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  const url = `http://127.0.0.1:${server.address().port}/?seed=7`;
  const serverBytes = () => sent.reduce((sum, entry) => sum + entry.bytes, 0);
  const problems = [];
  const browser = await launch(path.join(work, 'profile'));
  try {
    // The first visit, from a fresh profile, once the server has every file at its smallest.
    await server.compressed;
    const visit = await open(browser, null, problems);
    const firstCount = await countTransfers(browser, visit);
    await visit.goto(url, { waitUntil: 'load' });
    await waitForScene(visit, '#0');

    const manifest = await visit.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      const body = await (await fetch(link.href)).json();
      const icons = await Promise.all(body.icons.map(async (icon) => {
        const image = new Image();
        image.src = new URL(icon.src, link.href);
        await image.decode();
        return `${image.naturalWidth}x${image.naturalHeight}` === icon.sizes;
      }));
      return { name: body.name, orientation: body.orientation, icons: icons.length && icons.every(Boolean) };
    });
    if (manifest.name !== 'Little Food Stall' || manifest.orientation !== 'portrait' || !manifest.icons)
      throw new Error(`the manifest is not what a home screen needs: ${JSON.stringify(manifest)}`);
    const cached = await waitFor('the service worker to keep the game', 30, () => visit.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = (await caches.keys()).filter((name) => name.startsWith('foodstall-'));
      if (names.length !== 1) return '';
      const kept = await (await caches.open(names[0])).keys();
      return kept.length >= 8 ? `${names[0]} with ${kept.length} files` : '';
    }));
    const firstBytes = { devTools: firstCount.bytes, server: serverBytes() };
    firstCount.stop();
    console.log(`offline: installable, and the service worker keeps ${cached}`);

    await withoutAds(visit);
    await playIntroduction(visit);
    await playPointerTutorial(visit);
    await waitForFlush(visit);

    // A later visit: a new tab once this one is gone.
    await visit.close();
    sent = [];
    const later = await open(browser, null, problems);
    const laterCount = await countTransfers(browser, later);
    await later.goto(url, { waitUntil: 'load' });
    await waitForScene(later, '2_Main Menu');
    const fromServer = sent.map((entry) => entry.path);
    if (fromServer.some((name) => !['/', '/index.html', '/sw.js'].includes(name)))
      throw new Error(`a later visit downloaded more than the page: ${fromServer.join(', ')}`);
    console.log(`offline: first visit ${firstBytes.devTools} bytes over the network by DevTools (${firstBytes.server} `
      + `sent by the server); later visit ${laterCount.bytes} bytes (${serverBytes()} sent: ${fromServer.join(', ')})`);

    // The network off: the page and the game come from the cache, the progress from IndexedDB.
    await later.setOfflineMode(true);
    server.close();
    sockets.forEach((socket) => socket.destroy());
    await later.reload({ waitUntil: 'load' });
    await waitForScene(later, '2_Main Menu', 30);
    if ((await probe(later, 'int TotalCash')) !== '500') throw new Error('offline, the cash is gone');
    console.log('offline: with the network off a reload plays to the main menu with the cash kept');
    if (problems.length) throw new Error(problems.join('\n'));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

run('offline e2e', main);
