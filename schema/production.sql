-- Production stages: one table per stage of the shop floor, all of one layout.
-- A row records pieces of a job card issued to a job worker (mode 'I'),
-- received back from one (mode 'R'), or the job card's balance in the stage
-- (mode 'B': issued less received, one row per job card, rewritten by the
-- production stage screen whenever it shows the job card).
--
-- Every stage table is made from one layout, stage_layout below (a
-- temporary table of this connection, gone when the schema is loaded): a new
-- stage is one more CREATE TABLE ... LIKE line. The layout's keys keep their
-- names in every table (stage_track_date and so on), so one index hint serves
-- every stage.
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
-- database, and indexed for the grids, the balance row and the readers of
-- other screens.
--
-- date_key is the date as a number yyyymmdd, kept by the database: the
-- production register lists rows in date order, rows of one date in the order
-- they were entered (by id). A date text not written dd/mm/yyyy gives NULL
-- (listed first). Each index ends with date_key, so the register's lists (the
-- whole stage, one mode, one job card or one job worker) come from an index
-- already in that order.

CREATE TEMPORARY TABLE stage_layout (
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
  date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  PRIMARY KEY (id),
  KEY stage_track_date (track_key, date_key),
  KEY stage_mode_date (mode, date_key),
  KEY stage_party_date (party_id, date_key),
  KEY stage_date (date_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cutting` LIKE stage_layout;
CREATE TABLE IF NOT EXISTS `stich` LIKE stage_layout;
CREATE TABLE IF NOT EXISTS `checking` LIKE stage_layout;
CREATE TABLE IF NOT EXISTS `press` LIKE stage_layout;
CREATE TABLE IF NOT EXISTS `packing` LIKE stage_layout;
CREATE TABLE IF NOT EXISTS `job` LIKE stage_layout;
CREATE TABLE IF NOT EXISTS `EMBROIDERY` LIKE stage_layout;
CREATE TABLE IF NOT EXISTS `sample` LIKE stage_layout;
CREATE TABLE IF NOT EXISTS `Rejection` LIKE stage_layout;
DROP TEMPORARY TABLE stage_layout;

-- Tables made before date_key get it here, and tables made before the layout
-- its keys in place of their own earlier ones (named after the table). Only
-- these nine need it; a stage added later is made from the layout. Re-runnable:
-- on a table that has them it changes nothing.
ALTER TABLE `cutting` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS cutting_track_mode, DROP KEY IF EXISTS cutting_party_id, DROP KEY IF EXISTS cutting_mode_party,
  DROP KEY IF EXISTS cutting_track_date, DROP KEY IF EXISTS cutting_mode_date, DROP KEY IF EXISTS cutting_party_date, DROP KEY IF EXISTS cutting_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
ALTER TABLE `stich` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS stich_track_mode, DROP KEY IF EXISTS stich_party_id, DROP KEY IF EXISTS stich_mode_party,
  DROP KEY IF EXISTS stich_track_date, DROP KEY IF EXISTS stich_mode_date, DROP KEY IF EXISTS stich_party_date, DROP KEY IF EXISTS stich_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
ALTER TABLE `checking` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS checking_track_mode, DROP KEY IF EXISTS checking_party_id, DROP KEY IF EXISTS checking_mode_party,
  DROP KEY IF EXISTS checking_track_date, DROP KEY IF EXISTS checking_mode_date, DROP KEY IF EXISTS checking_party_date, DROP KEY IF EXISTS checking_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
ALTER TABLE `press` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS press_track_mode, DROP KEY IF EXISTS press_party_id, DROP KEY IF EXISTS press_mode_party,
  DROP KEY IF EXISTS press_track_date, DROP KEY IF EXISTS press_mode_date, DROP KEY IF EXISTS press_party_date, DROP KEY IF EXISTS press_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
ALTER TABLE `packing` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS packing_track_mode, DROP KEY IF EXISTS packing_party_id, DROP KEY IF EXISTS packing_mode_party,
  DROP KEY IF EXISTS packing_track_date, DROP KEY IF EXISTS packing_mode_date, DROP KEY IF EXISTS packing_party_date, DROP KEY IF EXISTS packing_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
ALTER TABLE `job` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS job_track_mode, DROP KEY IF EXISTS job_party_id, DROP KEY IF EXISTS job_mode_party,
  DROP KEY IF EXISTS job_track_date, DROP KEY IF EXISTS job_mode_date, DROP KEY IF EXISTS job_party_date, DROP KEY IF EXISTS job_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
ALTER TABLE `EMBROIDERY` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS embroidery_track_mode, DROP KEY IF EXISTS embroidery_party_id, DROP KEY IF EXISTS embroidery_mode_party,
  DROP KEY IF EXISTS embroidery_track_date, DROP KEY IF EXISTS embroidery_mode_date, DROP KEY IF EXISTS embroidery_party_date, DROP KEY IF EXISTS embroidery_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
ALTER TABLE `sample` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS sample_track_mode, DROP KEY IF EXISTS sample_party_id, DROP KEY IF EXISTS sample_mode_party,
  DROP KEY IF EXISTS sample_track_date, DROP KEY IF EXISTS sample_mode_date, DROP KEY IF EXISTS sample_party_date, DROP KEY IF EXISTS sample_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
ALTER TABLE `Rejection` ADD COLUMN IF NOT EXISTS date_key INT AS (IF(date REGEXP '^[0-9]{2}/[0-9]{2}/[0-9]{4}' AND SUBSTR(date, 4, 2) <= 12 AND SUBSTR(date, 1, 2) <= 31,
    SUBSTR(date, 7, 4) * 10000 + SUBSTR(date, 4, 2) * 100 + SUBSTR(date, 1, 2), NULL)) PERSISTENT,
  DROP KEY IF EXISTS rejection_track_mode, DROP KEY IF EXISTS rejection_party_id, DROP KEY IF EXISTS rejection_mode_party,
  DROP KEY IF EXISTS rejection_track_date, DROP KEY IF EXISTS rejection_mode_date, DROP KEY IF EXISTS rejection_party_date, DROP KEY IF EXISTS rejection_date,
  ADD KEY IF NOT EXISTS stage_track_date (track_key, date_key), ADD KEY IF NOT EXISTS stage_mode_date (mode, date_key),
  ADD KEY IF NOT EXISTS stage_party_date (party_id, date_key), ADD KEY IF NOT EXISTS stage_date (date_key);
