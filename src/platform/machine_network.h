#pragma once
// Whether the machine has a network at all: any interface that is up, is not the loopback and
// carries an address (the desktop), or the page's navigator.onLine (the browser's web/ twin).

bool machineHasNetwork();
