-- Velmora: rows that a new records database Quisbel.mdb ships with.
-- Run after quisbel-schema.sql. Technicians are not shipped: the company
-- window inserts each technician when it is first saved.

-- The company row, empty until the user fills it in the company window.
INSERT INTO Empresa (IdEmpresa, Nombre, Dni, DireccionCompleta, Calle, Numero, Piso, Puerta, Poblacion, CodigoPostal, Provincia, Telefono, Fax, Movil, Registro, EIC, "Compañia", Reservado1, Reservado2, Reservado3, Reservado4, Reservado5, Email, Certificado, TextoEIC) VALUES (1, '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '');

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
