# The four stages of a whole washing game as script lines, from the moment the game has been
# built until its dialog's buttons have risen: each tool is picked up, its sensor swept over the
# animal's picture row by row, and held until the timed help has taken what the sweep missed,
# then moved once and let go. Takes W and H (the content size), pw and ph (the picture's size)
# and nm (the screenshots' prefix).
function mv(x, y) { printf "move %d %d\nwait 100\n", x, y; t += 100 }
# One stage: the tool taken at its origin (so it keeps 20 units up and left of the finger), its
# sensor swept over the picture row by row, then held until the timed help has had time for the
# whole stage, one move to end it, and the release that closes it.
function stage(k, tx, ty, sx, sy, hold,    x, y, fx, fy, row) {
  printf "# stage %d\ndown %d %d\n", k, tx, ty
  t = 0
  row = 0
  for (y = cy - ph / 2 + 30; y <= cy + ph / 2 - 30; y += 45) {
    for (x = cx - pw / 2 + 30; x <= cx + pw / 2 - 30; x += 45) {
      fx = (row % 2 ? 2 * cx - x : x) - sx + 20
      fy = y - sy + 20
      mv(fx, fy)
    }
    row++
  }
  if (hold > t) printf "wait %d\n", hold - t
  mv(fx + 5, fy)
  printf "screenshot %s_stage%d.png\nup %d %d\n", nm, k, fx + 5, fy
  # the tool vanishes (700 ms), the animal hops, the next tool comes 2000 ms later and answers
  # touches 700 ms after that
  if (k < 4) printf "wait 3500\n"
}
BEGIN {
  # the animal stands at (0.4 W, 0.6 H), each tool at x = 0.8 W
  cx = 0.4 * W; cy = 0.6 * H
  printf "wait 800\nscreenshot %s_start.png\n", nm
  # tool origins: x = 0.8 W; y = H - the tool group height (the shower: H - its head - 100)
  # sensors from the tool origin: blower box centre (-135, -60), sponge (-5, 0), shower (-200, 70),
  # sun its disc (0, 0); the holds cover the timed help for a whole stage
  stage(1, 0.8 * W, H - 217.8, -135, -60, 17500)
  stage(2, 0.8 * W, H - 176, -5, 0, 18500)
  stage(3, 0.8 * W, H - 68 - 100, -200, 70, 42500)
  stage(4, 0.8 * W, H - 388, 0, 0, 42500)
  # the finale: 700 + 4000 ms, the bursts, and the dialog 4500 ms after them; its buttons have
  # risen 2800 ms after it opened
  printf "wait 5500\nscreenshot %s_fireworks.png\nwait 6800\nscreenshot %s_dialog.png\n", nm, nm
}
