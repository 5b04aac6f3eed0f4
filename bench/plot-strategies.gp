# Ticks/s and CPU % of the strategies in strategies.dat:
#   gnuplot bench/plot-strategies.gp   (from the top folder; writes docs/performance.png)
set terminal pngcairo size 960,400 font "DejaVu Sans,9"
set output "docs/performance.png"
set multiplot layout 1,2 title "Velkor at 1920x1080 under Xvfb, 10 s a phase"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set boxwidth 0.9
set grid ytics
set key outside bottom center horizontal
set xtics nomirror
set xlabel "strategy (1 as found ... 4 now; see docs/performance.md)"
set title "Reloj ticks per second (goal >= 990)"
set yrange [850:1020]
plot "bench/strategies.dat" using 2:xtic(1) title "data line hidden" lc rgb "#4477aa", \
     "" using 3 title "data line shown" lc rgb "#66ccee", \
     990 with lines dt 2 lc rgb "black" title "990"
set title "CPU % of one core (goal <= 5 for the program)"
set yrange [0:42]
set key outside bottom center horizontal maxcols 3
plot "bench/strategies.dat" using 4:xtic(1) title "program, hidden" lc rgb "#228833", \
     "" using 5 title "program, shown" lc rgb "#ccbb44", \
     "" using 6 title "X server, hidden" lc rgb "#ee6677", \
     "" using 7 title "X server, shown" lc rgb "#aa3377", \
     5 with lines dt 2 lc rgb "black" title "5 %"
unset multiplot
