// The browser back end's way to hand a file the game wrote (a GIF recording) to the player: the
// browser offers it as a download, and the in-memory copy is removed.
mergeInto(LibraryManager.library, {
  orvane_offer_download__deps: ['$FS'],
  orvane_offer_download: function (path) {
    const name = UTF8ToString(path);
    const url = URL.createObjectURL(new Blob([FS.readFile(name)], { type: 'image/gif' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The download has taken its copy long before this.
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    FS.unlink(name);
  },
});
