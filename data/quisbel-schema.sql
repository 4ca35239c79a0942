-- Velmora: tables of the sibling program's records database Quisbel.mdb that
-- Velmora reads and writes (SQLite). Run with quisbel-rows.sql after it.
-- Every statement ends with a semicolon at the end of its line.
-- Numbers are INTEGER or SMALLINT, yes/no fields SMALLINT (-1 true, 0 false),
-- the rest texts. No key is an automatic number: Velmora writes every number.

-- The installer company: one row, IdEmpresa 1. A new row is inserted with its
-- 25 values in column order, so the order is part of the format. The five
-- ReservadoN columns belong to the sibling program: Velmora writes empty texts
-- into them in a new row and never reads them.
CREATE TABLE Empresa (
    IdEmpresa INTEGER,
    Nombre VARCHAR(40),
    Dni VARCHAR(50),
    DireccionCompleta TEXT,
    Calle VARCHAR(45),
    Numero VARCHAR(5),
    Piso VARCHAR(5),
    Puerta VARCHAR(5),
    Poblacion VARCHAR(25),
    CodigoPostal VARCHAR(5),
    Provincia VARCHAR(25),
    Telefono VARCHAR(50),
    Fax VARCHAR(50),
    Movil VARCHAR(50),
    Registro VARCHAR(9),
    EIC TEXT,
    "Compañia" TEXT,
    Reservado1 TEXT,
    Reservado2 TEXT,
    Reservado3 TEXT,
    Reservado4 TEXT,
    Reservado5 TEXT,
    Email VARCHAR(40),
    Certificado VARCHAR(255),
    TextoEIC TEXT
);

-- The company's technicians, IdTecnico 1 to 5. Categoria "B" (básica) or "E"
-- (especialista). Activo is a yes/no field (-1 true).
CREATE TABLE Tecnicos (
    IdTecnico INTEGER,
    Nombre VARCHAR(25),
    Apellidos VARCHAR(45),
    Dni VARCHAR(50),
    Carnet VARCHAR(50),
    Categoria VARCHAR(1),
    Activo SMALLINT
);

-- Clients (the owners of the installations). A new client is inserted with its
-- 15 values in column order. IdCliente is the highest number plus 1, worked out
-- by the program. Via holds a street type's name (Nombre of Vias).
CREATE TABLE Clientes (
    IdCliente INTEGER,
    Titular TEXT,
    Dni VARCHAR(50),
    Direccion TEXT,
    Numero VARCHAR(5),
    Piso VARCHAR(5),
    Puerta VARCHAR(5),
    Poblacion VARCHAR(25),
    CodigoPostal VARCHAR(5),
    Provincia VARCHAR(25),
    Telefono VARCHAR(50),
    Fax VARCHAR(50),
    Movil VARCHAR(50),
    Via TEXT,
    Email TEXT
);

-- Towns by postcode, read by the client register and the company window:
-- IdCodigoPostal a five-digit text, Nombre the town. Same layout as the local
-- database's table.
CREATE TABLE Poblaciones (
    IdCodigoPostal VARCHAR(5),
    Nombre TEXT,
    Poblacion TEXT,
    Provincia TEXT
);

-- Links between a Velmora project (IdVuv) and a project of the sibling program
-- (IdProyecto). Velmora only deletes them.
CREATE TABLE AsignacionesVUV (
    IdVuv SMALLINT,
    IdProyecto INTEGER
);

-- Project headers of the sibling program, as far as Velmora touches them: a
-- deleted Velmora project is unlinked by setting ProyectoVuv and
-- ProyectoInterior to 0.
CREATE TABLE CabeceraProyecto2 (
    IdProyecto INTEGER,
    ProyectoVuv SMALLINT,
    ProyectoInterior SMALLINT
);
