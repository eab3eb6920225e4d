# Headless scenario runs of the parents' area (the gate, the information panel, the more-apps
# page, the Android parents' and more-apps scenes), on the real start-up with a small landing
# stand-in whose two buttons take the roads.
