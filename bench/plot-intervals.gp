# Frame intervals at the X server, the program beside the floor, from the
# files frames.py writes (every round's quiet phase with the data line shown);
# with before set, also another build's from a run of frames.py --velkor:
#   gnuplot -e "dir='build-bench/frames'" bench/plot-intervals.gp   (writes docs/frame-intervals.png)
if (!exists("dir")) dir = "build-bench/frames"
velkor = system("cat ".dir."/intervals-velkor-*.dat > ".dir."/velkor.dat; echo ".dir."/velkor.dat")
floor = system("cat ".dir."/intervals-floor-*.dat > ".dir."/floor.dat; echo ".dir."/floor.dat")
stats velkor using 1 name "V" nooutput
stats floor using 1 name "F" nooutput
if (exists("before")) {
  earlier = system("cat ".before."/intervals-velkor-*.dat > ".before."/velkor.dat; echo ".before."/velkor.dat")
  stats earlier using 1 name "E" nooutput
}
set terminal pngcairo size 900,480 font "DejaVu Sans,11"
set output "docs/frame-intervals.png"
set title "Time between frames at the X server, 60 Hz Xvfb, data line shown"
set xlabel "interval (ms, as the server's clock gives it)"
set ylabel "share of intervals"
set logscale y
set yrange [1e-4:1]
set xrange [9.5:30.5]
set xtics 10,2,30
set grid ytics
set style fill solid 0.8 noborder
set boxwidth 0.28
set key top right
set arrow from 16.667, graph 0 to 16.667, graph 1 nohead dt 2 lc rgb "#666666"
set label "dashed: one refresh, 16.7 ms" at 21, graph 0.7 tc rgb "#666666"
if (exists("before")) {
  plot velkor using ($1 - 0.3):(1.0 / V_records) smooth frequency with boxes lc rgb "#aa3377" title "velkor", \
       floor using 1:(1.0 / F_records) smooth frequency with boxes lc rgb "#4477aa" title "floor", \
       earlier using ($1 + 0.3):(1.0 / E_records) smooth frequency with boxes lc rgb "#bbbbbb" title "velkor before the refresh grid"
} else {
  plot velkor using ($1 - 0.15):(1.0 / V_records) smooth frequency with boxes lc rgb "#aa3377" title "velkor", \
       floor using ($1 + 0.15):(1.0 / F_records) smooth frequency with boxes lc rgb "#4477aa" title "floor"
}
