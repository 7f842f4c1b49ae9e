# The same mix of piles as bench/ScheduleFixture.h, as a CSV schedule of n rows
# (awk -v n=ROWS -f schedule_mix.awk): varied d, hr in mm and as multiples of d,
# frk, grades, processes, rows with both loads, with Nk only and with none.
BEGIN {
    split("干作业 泥浆护壁 后注浆 水下", process, " ");
    split("C25 C30 C35 C40", grade, " ");
    printf "桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,Nk,N,备注\r\n";
    for (i = 0; i < n; ++i) {
        d = 600 + (i * 37 % 15) * 100;
        hr = (i % 3 == 0) ? (500 + i * 53 % 4000) : (1 + i % 5) ".5d";
        frk = (3 + i * 7 % 60) "." (i % 10);
        nk = (i % 7 == 6) ? "" : int(d * d / 150) + i * 31 % 4000;
        ax = (i % 5 == 4) ? "" : int(d * d / 120) + i * 17 % 3000;
        printf "ZH%d,%d,%s,%s,%s,%s,%s,%s,第%d轴\r\n", i + 1, d, hr, frk,
               grade[i % 4 + 1], process[int(i / 4) % 4 + 1], nk, ax, int(i / 20) + 1;
    }
}
