-- Velmora: rows that a new local project database vuv.mdb ships with.
-- Run after vuv-schema.sql. SOURCES.md says where each table's rows come from.

-- Cables of the general supply line (the ten rows the schema upgrade loads).
INSERT INTO AmpersSeccio VALUES(60,'4x10','3x10',75,50);
INSERT INTO AmpersSeccio VALUES(80,'4x16','3x16',75,63);
INSERT INTO AmpersSeccio VALUES(106,'4x25','3x25',100,80);
INSERT INTO AmpersSeccio VALUES(131,'4x35','3x35',125,100);
INSERT INTO AmpersSeccio VALUES(159,'4x50','3x50',125,125);
INSERT INTO AmpersSeccio VALUES(202,'4x70','3x70',125,160);
INSERT INTO AmpersSeccio VALUES(245,'4x95','3x95',150,200);
INSERT INTO AmpersSeccio VALUES(284,'4x120','3x120',160,250);
INSERT INTO AmpersSeccio VALUES(338,'4x150','3x150',160,250);
INSERT INTO AmpersSeccio VALUES(455,'4x240','3x240',250,400);

-- Simultaneity coefficients of dwellings, ITC-BT-10 table 1, 1 to 21 dwellings.
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (1, 1.0);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (2, 2.0);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (3, 3.0);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (4, 3.8);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (5, 4.6);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (6, 5.4);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (7, 6.2);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (8, 7.0);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (9, 7.8);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (10, 8.5);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (11, 9.2);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (12, 9.9);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (13, 10.6);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (14, 11.3);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (15, 11.9);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (16, 12.5);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (17, 13.1);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (18, 13.7);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (19, 14.3);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (20, 14.8);
INSERT INTO coeficiente (numviviendas, coefsimultaneidad) VALUES (21, 15.3);

-- Individual-branch protections and cables. Sections from the current
-- capacities of ITC-BT-19 table 1 (copper, method B, PVC columns, which hold
-- for the H07Z1-K / ES07Z1-K cable offered first and for the 0.6/1 kV cables
-- too: two loaded conductors single-phase, three three-phase), never below the
-- 6 mm2 of ITC-BT-15. Protective conductor as ITC-BT-18 table 2: equal up to
-- 16 mm2, 16 up to 35 mm2, half above. Rows in ascending rating within each
-- group.
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 10, '2x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 15, '2x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 16, '2x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 20, '2x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 25, '2x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 30, '2x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 32, '2x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 35, '2x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 40, '2x10+10TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 45, '2x10+10TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 50, '2x10+10TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Monofásica', 63, '2x16+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 10, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 15, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 16, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 20, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 25, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 30, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 32, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 35, '4x10+10TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 40, '4x10+10TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 45, '4x16+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 50, '4x16+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 63, '4x25+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 80, '4x35+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 100, '4x50+25TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 125, '4x70+35TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 160, '4x95+50TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 200, '4x120+70TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (230, 'Trifásica', 250, '4x185+95TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 10, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 15, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 16, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 20, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 25, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 30, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 32, '4x6+6TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 35, '4x10+10TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 40, '4x10+10TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 45, '4x16+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 50, '4x16+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 63, '4x25+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 80, '4x35+16TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 100, '4x50+25TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 125, '4x70+35TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 160, '4x95+50TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 200, '4x120+70TT');
INSERT INTO IGA (Tension, Tipo, ICPM, Seccion) VALUES (400, 'Trifásica', 250, '4x185+95TT');

-- Street types, Spanish and Catalan, with their abbreviations.
INSERT INTO Vias VALUES('c/','Calle');
INSERT INTO Vias VALUES('avda.','Avenida');
INSERT INTO Vias VALUES('pl.','Plaza');
INSERT INTO Vias VALUES('p.','Paseo');
INSERT INTO Vias VALUES('cno.','Camino');
INSERT INTO Vias VALUES('ctra.','Carretera');
INSERT INTO Vias VALUES('rda.','Ronda');
INSERT INTO Vias VALUES('trva.','Travesía');
INSERT INTO Vias VALUES('urb.','Urbanización');
INSERT INTO Vias VALUES('pol.','Polígono');
INSERT INTO Vias VALUES('rbla.','Rambla');
INSERT INTO Vias VALUES('gta.','Glorieta');
INSERT INTO Vias VALUES('pje.','Pasaje');
INSERT INTO Vias VALUES('cta.','Costa');
INSERT INTO Vias VALUES('v.','Vía');
INSERT INTO Vias VALUES('alam.','Alameda');
INSERT INTO Vias VALUES('blvr.','Bulevar');
INSERT INTO Vias VALUES('bo.','Barrio');
INSERT INTO Vias VALUES('cjón.','Callejón');
INSERT INTO Vias VALUES('cuesta','Cuesta');
INSERT INTO Vias VALUES('ptda.','Partida');
INSERT INTO Vias VALUES('pque.','Parque');
INSERT INTO Vias VALUES('plza.','Plazuela');
INSERT INTO Vias VALUES('sda.','Senda');
INSERT INTO Vias VALUES('sect.','Sector');
INSERT INTO Vias VALUES('lug.','Lugar');
INSERT INTO Vias VALUES('autov.','Autovía');
INSERT INTO Vias VALUES('mlle.','Muelle');
INSERT INTO Vias VALUES('c.','Carrer');
INSERT INTO Vias VALUES('av.','Avinguda');
INSERT INTO Vias VALUES('pça.','Plaça');
INSERT INTO Vias VALUES('pg.','Passeig');
INSERT INTO Vias VALUES('cm.','Camí');
INSERT INTO Vias VALUES('trav.','Travessera');
INSERT INTO Vias VALUES('ptge.','Passatge');
INSERT INTO Vias VALUES('via','Via');
INSERT INTO Vias VALUES('bda.','Baixada');
INSERT INTO Vias VALUES('pjda.','Pujada');
INSERT INTO Vias VALUES('plta.','Placeta');
INSERT INTO Vias VALUES('rra.','Riera');
INSERT INTO Vias VALUES('rbda.','Rambleta');

-- Every province capital with the postcode of its centre.
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('01001', 'Vitoria-Gasteiz', 'VITORIA-GASTEIZ-01001', 'Araba/Álava');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('02001', 'Albacete', 'ALBACETE-02001', 'Albacete');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('03001', 'Alicante/Alacant', 'ALICANTE/ALACANT-03001', 'Alicante/Alacant');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('04001', 'Almería', 'ALMERÍA-04001', 'Almería');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('05001', 'Ávila', 'ÁVILA-05001', 'Ávila');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('06001', 'Badajoz', 'BADAJOZ-06001', 'Badajoz');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('07001', 'Palma', 'PALMA-07001', 'Illes Balears');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('08001', 'Barcelona', 'BARCELONA-08001', 'Barcelona');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('09001', 'Burgos', 'BURGOS-09001', 'Burgos');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('10001', 'Cáceres', 'CÁCERES-10001', 'Cáceres');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('11001', 'Cádiz', 'CÁDIZ-11001', 'Cádiz');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('12001', 'Castelló de la Plana', 'CASTELLÓ DE LA PLANA-12001', 'Castellón/Castelló');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('13001', 'Ciudad Real', 'CIUDAD REAL-13001', 'Ciudad Real');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('14001', 'Córdoba', 'CÓRDOBA-14001', 'Córdoba');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('15001', 'A Coruña', 'A CORUÑA-15001', 'A Coruña');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('16001', 'Cuenca', 'CUENCA-16001', 'Cuenca');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('17001', 'Girona', 'GIRONA-17001', 'Girona');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('18001', 'Granada', 'GRANADA-18001', 'Granada');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('19001', 'Guadalajara', 'GUADALAJARA-19001', 'Guadalajara');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('20001', 'Donostia/San Sebastián', 'DONOSTIA/SAN SEBASTIÁN-20001', 'Gipuzkoa');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('21001', 'Huelva', 'HUELVA-21001', 'Huelva');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('22001', 'Huesca', 'HUESCA-22001', 'Huesca');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('23001', 'Jaén', 'JAÉN-23001', 'Jaén');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('24001', 'León', 'LEÓN-24001', 'León');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('25001', 'Lleida', 'LLEIDA-25001', 'Lleida');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('26001', 'Logroño', 'LOGROÑO-26001', 'La Rioja');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('27001', 'Lugo', 'LUGO-27001', 'Lugo');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('28001', 'Madrid', 'MADRID-28001', 'Madrid');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('29001', 'Málaga', 'MÁLAGA-29001', 'Málaga');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('30001', 'Murcia', 'MURCIA-30001', 'Murcia');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('31001', 'Pamplona/Iruña', 'PAMPLONA/IRUÑA-31001', 'Navarra');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('32001', 'Ourense', 'OURENSE-32001', 'Ourense');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('33001', 'Oviedo', 'OVIEDO-33001', 'Asturias');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('34001', 'Palencia', 'PALENCIA-34001', 'Palencia');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('35001', 'Las Palmas de Gran Canaria', 'LAS PALMAS DE GRAN CANARIA-35001', 'Las Palmas');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('36001', 'Pontevedra', 'PONTEVEDRA-36001', 'Pontevedra');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('37001', 'Salamanca', 'SALAMANCA-37001', 'Salamanca');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('38001', 'Santa Cruz de Tenerife', 'SANTA CRUZ DE TENERIFE-38001', 'Santa Cruz de Tenerife');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('39001', 'Santander', 'SANTANDER-39001', 'Cantabria');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('40001', 'Segovia', 'SEGOVIA-40001', 'Segovia');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('41001', 'Sevilla', 'SEVILLA-41001', 'Sevilla');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('42001', 'Soria', 'SORIA-42001', 'Soria');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('43001', 'Tarragona', 'TARRAGONA-43001', 'Tarragona');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('44001', 'Teruel', 'TERUEL-44001', 'Teruel');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('45001', 'Toledo', 'TOLEDO-45001', 'Toledo');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('46001', 'València', 'VALÈNCIA-46001', 'Valencia/València');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('47001', 'Valladolid', 'VALLADOLID-47001', 'Valladolid');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('48001', 'Bilbao', 'BILBAO-48001', 'Bizkaia');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('49001', 'Zamora', 'ZAMORA-49001', 'Zamora');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('50001', 'Zaragoza', 'ZARAGOZA-50001', 'Zaragoza');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('51001', 'Ceuta', 'CEUTA-51001', 'Ceuta');
INSERT INTO Poblaciones (IdCodigoPostal, Nombre, Poblacion, Provincia) VALUES ('52001', 'Melilla', 'MELILLA-52001', 'Melilla');

-- Project-number counter: no number issued yet.
INSERT INTO NumProyectoVUV (Id, ultimolga) VALUES (1, 0);

-- Print marker row.
INSERT INTO imprimir (Id, imprimirVUV) VALUES (1, 0);

-- The one row of each diagram table, every position empty.
INSERT INTO TempTipoContador (Id, idlga) VALUES (1, 0);
INSERT INTO TempSeccioContador (Id, idlga) VALUES (1, 0);
INSERT INTO TempPotenciaContador (Id, idlga) VALUES (1, 0);
INSERT INTO TempIgaContador (Id, idlga) VALUES (1, 0);
INSERT INTO TempDifContador (Id, idlga) VALUES (1, 0);
INSERT INTO TempComenContador (Id, idlga) VALUES (1, 0);
