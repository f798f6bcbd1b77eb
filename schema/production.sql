-- Production stages: one table per stage of the shop floor, all of one layout.
-- A row records pieces of a job card issued to a job worker (mode 'I'),
-- received back from one (mode 'R'), or the job card's balance in the stage
-- (mode 'B': issued less received, one row per job card, rewritten by the
-- production stage screen whenever it shows the job card).
--
-- Layout (positions count from 0): id, sku, track_code, then the sizes xs to fs
-- at positions 3 to 10 and tot_pc at 11. The next stage reads a balance row by
-- position, so nothing may be put before xs. The columns after tot_pc are read
-- by name. type and type_id (the job type's name and id) are written in table
-- job only; the other tables carry them empty.
--
-- Conventions as for the other tables: every column NOT NULL with '' or 0;
-- pieces DECIMAL(18,4) and signed (a balance row is negative where more was
-- received than issued); date text "dd/mm/yyyy"; rej 0 OK, 1 rejected;
-- bill_no the job worker's bill number and date on a receive row. track_key is
-- the job card as lookups compare it (UPPER(TRIM(track_code))), kept by the
-- database, and indexed with the mode and the job type for the grids, the
-- balance row and the readers of other screens.

CREATE TABLE IF NOT EXISTS `cutting` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY cutting_track_mode (track_key, mode),
  KEY cutting_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `stich` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY stich_track_mode (track_key, mode),
  KEY stich_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `checking` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY checking_track_mode (track_key, mode),
  KEY checking_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `press` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY press_track_mode (track_key, mode),
  KEY press_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `packing` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY packing_track_mode (track_key, mode),
  KEY packing_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `job` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY job_track_mode (track_key, mode),
  KEY job_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `EMBROIDERY` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY embroidery_track_mode (track_key, mode),
  KEY embroidery_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `sample` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY sample_track_mode (track_key, mode),
  KEY sample_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `Rejection` (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  challan_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  mode CHAR(1) NOT NULL DEFAULT '',
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  rej SMALLINT NOT NULL DEFAULT 0,
  bill_no VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  type_id INT NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY rejection_track_mode (track_key, mode),
  KEY rejection_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The production register lists a stage's issue or receive rows, of every job
-- card or of one job worker: an index on the mode and the job worker serves
-- it (the job card filter uses the track_key index). Re-runnable on an
-- existing database.
CREATE INDEX IF NOT EXISTS cutting_mode_party ON `cutting` (mode, party_id);
CREATE INDEX IF NOT EXISTS stich_mode_party ON `stich` (mode, party_id);
CREATE INDEX IF NOT EXISTS checking_mode_party ON `checking` (mode, party_id);
CREATE INDEX IF NOT EXISTS press_mode_party ON `press` (mode, party_id);
CREATE INDEX IF NOT EXISTS packing_mode_party ON `packing` (mode, party_id);
CREATE INDEX IF NOT EXISTS job_mode_party ON `job` (mode, party_id);
CREATE INDEX IF NOT EXISTS embroidery_mode_party ON `EMBROIDERY` (mode, party_id);
CREATE INDEX IF NOT EXISTS sample_mode_party ON `sample` (mode, party_id);
CREATE INDEX IF NOT EXISTS rejection_mode_party ON `Rejection` (mode, party_id);
