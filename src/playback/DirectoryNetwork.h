#pragma once
// The network of the pages that playback makes or renders for the directory (embed
// pages, the hidden renderer's page): the directory service's own. A page made from the
// directory's embed code, or cut or rendered from a page the directory names, may reach
// this machine or a private network only when the directory service is there itself;
// otherwise it is a public page, whatever address its code or its own address names.

namespace playback {

// True unless the directory service's host is this machine or a private network (by
// its address, "localhost", or what the hosts file gives its name).
bool directoryPagesArePublic();

// Readies the web engine for the program's run: for a directory on the public network
// the engine itself refuses every page text such requests. Before the first viewer.
void prepareWebEngine();

} // namespace playback
