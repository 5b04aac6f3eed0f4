# Frame intervals at the X server, the program beside the floor, from the
# files frames.py writes (every round's quiet phase with the data line shown):
#   gnuplot -e "dir='build-bench/frames'" bench/plot-intervals.gp   (writes docs/frame-intervals.png)
if (!exists("dir")) dir = "build-bench/frames"
velkor = system("cat ".dir."/intervals-velkor-*.dat > ".dir."/velkor.dat; echo ".dir."/velkor.dat")
floor = system("cat ".dir."/intervals-floor-*.dat > ".dir."/floor.dat; echo ".dir."/floor.dat")
stats velkor using 1 name "V" nooutput
stats floor using 1 name "F" nooutput
set terminal pngcairo size 900,480 font "DejaVu Sans,11"
set output "docs/frame-intervals.png"
set title "Time between frames at the X server, 60 Hz Xvfb, data line shown"
set xlabel "interval (ms, as the server's clock gives it)"
set ylabel "share of intervals"
set logscale y
set yrange [1e-4:1]
set xrange [0.5:40.5]
set xtics 0,4,40
set grid ytics
set style fill solid 0.8 noborder
set boxwidth 0.4
set arrow from 16.667, graph 0 to 16.667, graph 1 nohead dt 2 lc rgb "#666666"
set label "dashed: one refresh, 16.7 ms" at 24, graph 0.9 tc rgb "#666666"
plot velkor using ($1 - 0.2):(1.0 / V_records) smooth frequency with boxes lc rgb "#aa3377" title "velkor", \
     floor using ($1 + 0.2):(1.0 / F_records) smooth frequency with boxes lc rgb "#4477aa" title "floor"
