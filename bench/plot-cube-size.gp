# CPU against the cube's size, from bench/cube_size.sh's output for three
# builds (old, bands, new):
#   gnuplot bench/plot-cube-size.gp   (from the top folder; writes docs/cube-size.png)
set terminal pngcairo size 1000,400 font "DejaVu Sans,9"
set output "docs/cube-size.png"
set title "CPU % of one core, program and X server together (1920x1080 Xvfb, data line shown, 10 s a point)"
set xlabel "\"D\" presses after the start (40: the cube fills the screen)"
set ylabel "CPU % of one core"
set xtics (0, 10, 20, 40)
set yrange [0:*]
set grid ytics
set key outside right center
plot "bench/cube_size.dat" using 1:($2+$3) with linespoints lw 2 lc rgb "#aa3377" title "old: 1 ms grid, pacer, one box", \
     "" using 1:($4+$5) with linespoints lw 2 dt 2 lc rgb "#ee7733" title "tried: one clock, stroke bands", \
     "" using 1:($6+$7) with linespoints lw 2 lc rgb "#228833" title "new: one clock, one box"
