#!/bin/sh
# Synthesises the game's short sound effects with sox: 22050 Hz, mono, 16-bit WAV, each under 30 KB.
# Writes them into data/sounds/. Run from anywhere: sh tools/make_sounds.sh
set -eu
cd "$(dirname "$0")/../data/sounds"
fmt="-r 22050 -c 1 -b 16"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A sharp noise crack over a short low thump.
sox -n $fmt "$tmp/crack.wav" synth 0.16 whitenoise vol 0.6 highpass 800 fade q 0 0.16 0.15
sox -n $fmt "$tmp/thump.wav" synth 0.16 sine 140-60 fade q 0 0.16 0.12
sox -m "$tmp/crack.wav" "$tmp/thump.wav" $fmt shot.wav norm -3

# A quick rising chirp.
sox -n $fmt pickup.wav synth 0.14 sine 600-1500 fade h 0.005 0.14 0.06 norm -4

# Two bright square-wave notes, the second ringing out.
sox -n $fmt "$tmp/c1.wav" synth 0.07 square 988 vol 0.5
sox -n $fmt "$tmp/c2.wav" synth 0.28 square 1319 vol 0.5 fade q 0 0.28 0.24
sox "$tmp/c1.wav" "$tmp/c2.wav" $fmt coin.wav gain -6 lowpass 5000 norm -6

# A low rumbling burst that dies away.
sox -n $fmt explosion.wav synth 0.6 brownnoise lowpass 900 fade q 0.005 0.6 0.55 norm -2

# A rising three-note arpeggio with a held top note.
sox -n $fmt "$tmp/l1.wav" synth 0.09 triangle 523 fade h 0.005 0.09 0.02
sox -n $fmt "$tmp/l2.wav" synth 0.09 triangle 659 fade h 0.005 0.09 0.02
sox -n $fmt "$tmp/l3.wav" synth 0.3 triangle 784 fade h 0.005 0.3 0.2
sox "$tmp/l1.wav" "$tmp/l2.wav" "$tmp/l3.wav" $fmt levelup.wav norm -4

# A soft two-step rise into a shimmering sine: health coming back.
sox -n $fmt "$tmp/h1.wav" synth 0.09 triangle 587 fade h 0.005 0.09 0.02
sox -n $fmt "$tmp/h2.wav" synth 0.09 triangle 740 fade h 0.005 0.09 0.02
sox -n $fmt "$tmp/h3.wav" synth 0.36 sine 880 tremolo 14 40 fade h 0.005 0.36 0.3
sox "$tmp/h1.wav" "$tmp/h2.wav" "$tmp/h3.wav" $fmt heal.wav norm -5

# A short soft click.
sox -n $fmt button.wav synth 0.05 sine 1200 fade q 0.002 0.05 0.045 norm -6

# An engine buzz that loops seamlessly: 48 cycles of 96 Hz and 10 tremolo cycles in 0.5 s.
sox -n $fmt chainsaw_loop.wav synth 0.5 sawtooth 96 vol 0.6 tremolo 20 50 lowpass 2500 norm -5

# A dull body blow: a short low thump under a muffled slap.
sox -n $fmt "$tmp/h1.wav" synth 0.1 sine 200-80 fade q 0 0.1 0.08
sox -n $fmt "$tmp/h2.wav" synth 0.05 pinknoise vol 0.5 lowpass 1800 fade q 0 0.05 0.04
sox -m "$tmp/h1.wav" "$tmp/h2.wav" $fmt enemy_hit.wav norm -4

# A falling groan that fades out.
sox -n $fmt enemy_death.wav synth 0.4 sawtooth 280-70 lowpass 1100 fade q 0.005 0.4 0.3 norm -5

# Weapon shots: a pistol's short bright crack, a rifle's longer crack over a deep thump, a machine
# gun's quick dry rattle (three clicks), a laser's falling zap.
sox -n $fmt "$tmp/pc.wav" synth 0.09 whitenoise vol 0.5 highpass 1500 fade q 0 0.09 0.08
sox -n $fmt "$tmp/pt.wav" synth 0.09 sine 320-140 fade q 0 0.09 0.07
sox -m "$tmp/pc.wav" "$tmp/pt.wav" $fmt pistol.wav norm -3
sox -n $fmt "$tmp/rc.wav" synth 0.22 whitenoise vol 0.7 highpass 500 fade q 0 0.22 0.2
sox -n $fmt "$tmp/rt.wav" synth 0.22 sine 110-45 fade q 0 0.22 0.18
sox -m "$tmp/rc.wav" "$tmp/rt.wav" $fmt rifle.wav norm -2
sox -n $fmt "$tmp/mg1.wav" synth 0.04 whitenoise vol 0.6 bandpass 1800 900 fade q 0 0.04 0.035
sox -n $fmt "$tmp/mgs.wav" trim 0 0.025
sox "$tmp/mg1.wav" "$tmp/mgs.wav" "$tmp/mg1.wav" "$tmp/mgs.wav" "$tmp/mg1.wav" $fmt machinegun.wav norm -3
sox -n $fmt laser.wav synth 0.2 square 1800-300 vol 0.4 lowpass 4000 fade q 0.003 0.2 0.12 norm -5

# A roaring flame that loops seamlessly: pink noise with a slow tremolo, 4 cycles in 0.5 s.
sox -n $fmt flame_loop.wav synth 0.5 pinknoise vol 0.7 lowpass 1400 tremolo 8 30 norm -6

# A member hurt: a short muffled grunt. A member down: a low falling tone with a soft thud.
sox -n $fmt member_hurt.wav synth 0.12 sawtooth 190-120 lowpass 900 fade q 0.005 0.12 0.08 norm -6
sox -n $fmt "$tmp/md1.wav" synth 0.5 triangle 330-110 fade q 0.005 0.5 0.35
sox -n $fmt "$tmp/md2.wav" synth 0.5 sine 90-50 vol 0.6 fade q 0 0.5 0.45
sox -m "$tmp/md1.wav" "$tmp/md2.wav" $fmt member_down.wav norm -5

# A crop cut: a quick rising swish of filtered noise with a soft snap at its end.
sox -n $fmt "$tmp/cs.wav" synth 0.12 whitenoise vol 0.6 bandpass 2500 1500 fade q 0.01 0.12 0.06
sox -n $fmt "$tmp/cn.wav" synth 0.12 sine 900-1400 vol 0.3 fade q 0.08 0.12 0.03
sox -m "$tmp/cs.wav" "$tmp/cn.wav" $fmt cut.wav norm -6

# An offer taken: a bright upward sweep into a two-note chime.
sox -n $fmt "$tmp/u1.wav" synth 0.08 sine 500-1200 vol 0.5 fade h 0.005 0.08 0.02
sox -n $fmt "$tmp/u2.wav" synth 0.07 triangle 1047 fade h 0.005 0.07 0.02
sox -n $fmt "$tmp/u3.wav" synth 0.32 triangle 1568 fade h 0.005 0.32 0.26
sox "$tmp/u1.wav" "$tmp/u2.wav" "$tmp/u3.wav" $fmt upgrade.wav norm -5
