// Beside the game: the seed and size of the world being played, with a button that copies the
// address that makes it again (?seed=N&size=S: the side and the difficulty do not change the world),
// and a sign while a clip is being recorded (Ctrl+F12). Neither is drawn into the game's square.
(function () {
  'use strict';

  const canvas = document.getElementById('canvas');
  const world = document.getElementById('world');
  const seedText = document.getElementById('world-seed');
  const share = document.getElementById('share-world');
  const recording = document.getElementById('recording');
  let link = '';

  window.addEventListener('orvane-world', function (event) {
    const { seed, size } = event.detail;
    link = location.origin + location.pathname + '?seed=' + seed + '&size=' + size;
    seedText.textContent = 'World ' + seed + ', ' + size;
    share.textContent = 'Share this world';
    share.dataset.link = link;
    world.hidden = false;
  });

  // A copy that the clipboard refuses (no permission, an insecure page) leaves the address on the
  // button's title and selected in the page's own field, to copy by hand.
  share.addEventListener('click', function () {
    const done = () => { share.textContent = 'Link copied'; };
    const byHand = () => {
      share.textContent = 'Copy the link: ' + link;
      share.title = link;
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).then(done, byHand);
    } else {
      byHand();
    }
    canvas.focus();
  });

  window.addEventListener('orvane-recording', function (event) {
    recording.hidden = !event.detail;
  });
})();
