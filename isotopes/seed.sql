-- Default isotope table, loaded into a new BazaIzotopow.mdb by halvora_makedb.
-- Aktywnosc: a typical initial activity in MBq for the nuclide's usual source
-- (patient dose, generator, sealed or calibration source).
-- Polrozpad: half-life in years. Every row follows one evaluation, NUBASE2020
-- (F. G. Kondev et al., "The NUBASE2020 evaluation of nuclear physics
-- properties", Chinese Physics C 45 (2021) 030001); the comment of each row
-- gives the half-life as the evaluation states it, value and unit. A year is
-- 365.2422 days (1 d = 24 h, 1 h = 60 min, 1 min = 60 s; 1 ky = 1000 y), and a
-- half-life stated in a shorter unit is converted and kept to 7 significant
-- digits, one more than the most precise value in the table, so the
-- conversion adds no visible error.

CREATE TABLE Izotopy (
    Nazwa     TEXT,
    Aktywnosc REAL,
    Polrozpad REAL
);

INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('F-18', 370, 0.0002086401); -- NUBASE2020: 109.734 min
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Tc-99m', 740, 0.0006852302); -- NUBASE2020: 6.0066 h
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('I-131', 3700, 0.02197145); -- NUBASE2020: 8.0249 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('I-125', 37, 0.1626099); -- NUBASE2020: 59.392 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Co-60', 0.37, 5.2714); -- NUBASE2020: 5.2714 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Cs-137', 0.37, 30.04); -- NUBASE2020: 30.04 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Ir-192', 370000, 0.2021125); -- NUBASE2020: 73.820 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Am-241', 0.037, 432.6); -- NUBASE2020: 432.6 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Sr-90', 3.7, 28.91); -- NUBASE2020: 28.91 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Y-90', 1850, 0.007306795); -- NUBASE2020: 64.05 h
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Lu-177', 7400, 0.01819149); -- NUBASE2020: 6.6443 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Ga-68', 185, 0.0001289897); -- NUBASE2020: 67.842 min
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Ra-223', 6.6, 0.03130854); -- NUBASE2020: 11.4352 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('C-14', 0.037, 5700); -- NUBASE2020: 5700 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('H-3', 37, 12.32); -- NUBASE2020: 12.32 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('P-32', 185, 0.03906723); -- NUBASE2020: 14.269 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Tl-201', 111, 0.008328994); -- NUBASE2020: 3.0421 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('In-111', 185, 0.007679288); -- NUBASE2020: 2.8048 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Xe-133', 555, 0.01436691); -- NUBASE2020: 5.2474 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Se-75', 0.37, 0.3279468); -- NUBASE2020: 119.780 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Ra-226', 0.037, 1600); -- NUBASE2020: 1.600 ky
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Kr-85', 370, 10.728); -- NUBASE2020: 10.728 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Na-22', 0.37, 2.6019); -- NUBASE2020: 2.6019 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Ba-133', 0.37, 10.5379); -- NUBASE2020: 10.5379 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Eu-152', 0.37, 13.517); -- NUBASE2020: 13.517 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Mn-54', 0.37, 0.8544495); -- NUBASE2020: 312.081 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Zn-65', 0.37, 0.6678856); -- NUBASE2020: 243.94 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Co-57', 370, 0.7441939); -- NUBASE2020: 271.811 d
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Fe-55', 370, 2.7562); -- NUBASE2020: 2.7562 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Ni-63', 555, 101.2); -- NUBASE2020: 101.2 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Pu-238', 3.7, 87.7); -- NUBASE2020: 87.7 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Cf-252', 37, 2.645); -- NUBASE2020: 2.645 y
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Mo-99', 37000, 0.007521493); -- NUBASE2020: 65.932 h
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Sm-153', 2590, 0.005280126); -- NUBASE2020: 46.2846 h
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Rb-82', 1480, 2.390917e-06); -- NUBASE2020: 1.2575 min
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('N-13', 740, 1.894671e-05); -- NUBASE2020: 9.965 min
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('O-15', 1000, 3.874458e-06); -- NUBASE2020: 122.266 s
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Cu-64', 370, 0.001448856); -- NUBASE2020: 12.7004 h
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Zr-89', 74, 0.008939274); -- NUBASE2020: 78.360 h
INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES ('Ge-68', 1850, 0.7421103); -- NUBASE2020: 271.05 d
