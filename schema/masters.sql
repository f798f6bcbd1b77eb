-- Master data: the simple name masters, buyers and suppliers, fabric and trim
-- items, styles with their job card numbers, bills of material and the
-- time-and-action steps of the main buyers.
--
-- Conventions of these tables:
-- * Every column is NOT NULL with a default: '' for text, 0 for numbers, so a
--   row inserted without a column reads '' or 0 there.
-- * Quantities, rates, amounts, percentages and weights are DECIMAL(18,4):
--   fourteen digits before the point and four after it.
-- * Dates are text "dd/mm/yyyy"; names and codes VARCHAR(100); descriptions
--   VARCHAR(255).
-- * Job card numbers (track_code) are stored as typed and looked up trimmed and
--   upper-cased. Each table read by job card ends with track_key, the job card
--   as lookups compare it (UPPER(TRIM(track_code)), kept by the database), with
--   an index on it, so that a lookup written as track_key = UPPER(TRIM(?)) is
--   an index lookup. A generated column cannot be declared NOT NULL; it is never
--   NULL, since track_code never is.

-- ---------------------------------------------------------------- name masters
-- Ten masters of one layout, an id and a name each: supplier groups, style
-- categories, brands, colours, units of measure, kinds of outside job work,
-- dyeing and printing processes, inspection types, fabric and trim categories.
-- Names are stored exactly as typed; other tables store the chosen name.

CREATE TABLE IF NOT EXISTS sup_group (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY sup_group_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS sku_group (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY sku_group_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS brand (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY brand_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS color (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY color_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS unit (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY unit_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS job_type (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY job_type_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS print_type (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY print_type_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS ins_type (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY ins_type_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS fabric_group (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY fabric_group_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_group (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY trim_group_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------- parties
-- Buyers and suppliers share one layout of exactly 27 columns in this order;
-- the party screens and lists read them by position, so no column may be
-- added, removed or moved. The text boxes of the party screens take 50
-- characters (PAN and GST numbers any length).
-- buyer.type: 0 for a main buyer, else the id of the main buyer whose despatch
-- location the row is (loc_name, detail_3 = DC code and detail_4 = DC name
-- describe the location). buyer.sn: selection flag of the packing list screens.
-- The main buyers are listed by name along buyer_type_name; the ALTER adds it
-- to a database made before it.

CREATE TABLE IF NOT EXISTS buyer (
  id INT NOT NULL AUTO_INCREMENT,
  code VARCHAR(10) NOT NULL DEFAULT '',
  name VARCHAR(100) NOT NULL DEFAULT '',
  add1 VARCHAR(100) NOT NULL DEFAULT '',
  add2 VARCHAR(100) NOT NULL DEFAULT '',
  add3 VARCHAR(100) NOT NULL DEFAULT '',
  city VARCHAR(100) NOT NULL DEFAULT '',
  pin VARCHAR(100) NOT NULL DEFAULT '',
  state VARCHAR(100) NOT NULL DEFAULT '',
  st_code VARCHAR(100) NOT NULL DEFAULT '',
  tel VARCHAR(100) NOT NULL DEFAULT '',
  mobile VARCHAR(100) NOT NULL DEFAULT '',
  email VARCHAR(100) NOT NULL DEFAULT '',
  cont_pers VARCHAR(100) NOT NULL DEFAULT '',
  whatsapp VARCHAR(100) NOT NULL DEFAULT '',
  detail_1 VARCHAR(100) NOT NULL DEFAULT '',
  detail_2 VARCHAR(100) NOT NULL DEFAULT '',
  detail_3 VARCHAR(100) NOT NULL DEFAULT '',
  detail_4 VARCHAR(100) NOT NULL DEFAULT '',
  detail_5 VARCHAR(100) NOT NULL DEFAULT '',
  detail_6 VARCHAR(100) NOT NULL DEFAULT '',
  pan VARCHAR(255) NOT NULL DEFAULT '',
  gstin VARCHAR(255) NOT NULL DEFAULT '',
  cin VARCHAR(100) NOT NULL DEFAULT '',
  type INT NOT NULL DEFAULT 0,
  loc_name VARCHAR(100) NOT NULL DEFAULT '',
  sn INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY buyer_name (name),
  KEY buyer_type (type),
  KEY buyer_type_name (type, name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE buyer ADD KEY IF NOT EXISTS buyer_type_name (type, name);

-- supplier.type: the id of the supplier's group in sup_group (group 4 holds
-- the cutting job workers, group 6 the embroidery job workers). detail_6 is
-- the vendor code; loc_name and sn are not used for suppliers. The suppliers
-- of one group are listed by name along supplier_type_name; the ALTER adds it
-- to a database made before it.

CREATE TABLE IF NOT EXISTS supplier (
  id INT NOT NULL AUTO_INCREMENT,
  code VARCHAR(10) NOT NULL DEFAULT '',
  name VARCHAR(100) NOT NULL DEFAULT '',
  add1 VARCHAR(100) NOT NULL DEFAULT '',
  add2 VARCHAR(100) NOT NULL DEFAULT '',
  add3 VARCHAR(100) NOT NULL DEFAULT '',
  city VARCHAR(100) NOT NULL DEFAULT '',
  pin VARCHAR(100) NOT NULL DEFAULT '',
  state VARCHAR(100) NOT NULL DEFAULT '',
  st_code VARCHAR(100) NOT NULL DEFAULT '',
  tel VARCHAR(100) NOT NULL DEFAULT '',
  mobile VARCHAR(100) NOT NULL DEFAULT '',
  email VARCHAR(100) NOT NULL DEFAULT '',
  cont_pers VARCHAR(100) NOT NULL DEFAULT '',
  whatsapp VARCHAR(100) NOT NULL DEFAULT '',
  detail_1 VARCHAR(100) NOT NULL DEFAULT '',
  detail_2 VARCHAR(100) NOT NULL DEFAULT '',
  detail_3 VARCHAR(100) NOT NULL DEFAULT '',
  detail_4 VARCHAR(100) NOT NULL DEFAULT '',
  detail_5 VARCHAR(100) NOT NULL DEFAULT '',
  detail_6 VARCHAR(100) NOT NULL DEFAULT '',
  pan VARCHAR(255) NOT NULL DEFAULT '',
  gstin VARCHAR(255) NOT NULL DEFAULT '',
  cin VARCHAR(100) NOT NULL DEFAULT '',
  type INT NOT NULL DEFAULT 0,
  loc_name VARCHAR(100) NOT NULL DEFAULT '',
  sn INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY supplier_name (name),
  KEY supplier_type (type),
  KEY supplier_type_name (type, name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE supplier ADD KEY IF NOT EXISTS supplier_type_name (type, name);

-- ---------------------------------------------------------------- items
-- Fabric and trim items, one layout. unit and unit_id: the chosen unit's name
-- and id; categ: the chosen fabric or trim group's name; width: the width or
-- another detail of the item, free text; ocp: 1 = kept only for costing, 0 = not.
-- name_key is the name as lookups by name compare it (UPPER(TRIM(name)), kept
-- by the database, indexed); the ALTER adds it to a database made before it.

CREATE TABLE IF NOT EXISTS fabric (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  unit VARCHAR(100) NOT NULL DEFAULT '',
  unit_id INT NOT NULL DEFAULT 0,
  width VARCHAR(100) NOT NULL DEFAULT '',
  categ VARCHAR(100) NOT NULL DEFAULT '',
  ocp INT NOT NULL DEFAULT 0,
  name_key VARCHAR(100) AS (UPPER(TRIM(name))) PERSISTENT,
  PRIMARY KEY (id),
  KEY fabric_name (name),
  KEY fabric_name_key (name_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE fabric ADD COLUMN IF NOT EXISTS name_key VARCHAR(100) AS (UPPER(TRIM(name))) PERSISTENT,
  ADD KEY IF NOT EXISTS fabric_name_key (name_key);

CREATE TABLE IF NOT EXISTS `trim` (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  unit VARCHAR(100) NOT NULL DEFAULT '',
  unit_id INT NOT NULL DEFAULT 0,
  width VARCHAR(100) NOT NULL DEFAULT '',
  categ VARCHAR(100) NOT NULL DEFAULT '',
  ocp INT NOT NULL DEFAULT 0,
  name_key VARCHAR(100) AS (UPPER(TRIM(name))) PERSISTENT,
  PRIMARY KEY (id),
  KEY trim_name (name),
  KEY trim_name_key (name_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE `trim` ADD COLUMN IF NOT EXISTS name_key VARCHAR(100) AS (UPPER(TRIM(name))) PERSISTENT,
  ADD KEY IF NOT EXISTS trim_name_key (name_key);

-- ---------------------------------------------------------------- styles
-- One row per style and job card. categ, buyer (a main buyer), brand and color
-- hold the chosen names; color_id the colour's id. path1 is the file name of
-- the style's picture in the style picture folder. gst_p is the GST rate in
-- percent; cut_rate, st_rate, pr_rate and pk_rate the cutting, stitching,
-- pressing and packing rates.
-- Job card numbers are unique across all workstations as lookups compare them,
-- trimmed and upper-cased: the unique key on track_key refuses " ab1 " while
-- "AB1" is stored.
-- The buyer order lists a buyer's styles by style or job card as typed:
-- buyer_key and name_key are the buyer and the style as lookups compare them,
-- indexed with the style and the job card.

CREATE TABLE IF NOT EXISTS sku (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  categ VARCHAR(100) NOT NULL DEFAULT '',
  buyer VARCHAR(100) NOT NULL DEFAULT '',
  brand VARCHAR(100) NOT NULL DEFAULT '',
  detail VARCHAR(255) NOT NULL DEFAULT '',
  pcode VARCHAR(100) NOT NULL DEFAULT '',
  eancode VARCHAR(100) NOT NULL DEFAULT '',
  hsncode VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  path1 VARCHAR(100) NOT NULL DEFAULT '',
  gst_p DECIMAL(18,4) NOT NULL DEFAULT 0,
  color VARCHAR(100) NOT NULL DEFAULT '',
  color_id INT NOT NULL DEFAULT 0,
  cut_rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  st_rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  pr_rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  pk_rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  buyer_key VARCHAR(100) AS (UPPER(TRIM(buyer))) PERSISTENT,
  name_key VARCHAR(100) AS (UPPER(TRIM(name))) PERSISTENT,
  PRIMARY KEY (id),
  KEY sku_name (name),
  UNIQUE KEY sku_track_key (track_key),
  KEY sku_track_code (track_code),
  KEY sku_buyer_name (buyer_key, name_key),
  KEY sku_buyer_job (buyer_key, track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Prints join their staged lines to the style by job card as stored.
ALTER TABLE sku ADD KEY IF NOT EXISTS sku_track_code (track_code);
ALTER TABLE sku ADD COLUMN IF NOT EXISTS buyer_key VARCHAR(100) AS (UPPER(TRIM(buyer))) PERSISTENT,
  ADD COLUMN IF NOT EXISTS name_key VARCHAR(100) AS (UPPER(TRIM(name))) PERSISTENT,
  ADD KEY IF NOT EXISTS sku_buyer_name (buyer_key, name_key),
  ADD KEY IF NOT EXISTS sku_buyer_job (buyer_key, track_key);

-- ---------------------------------------------------------------- bills of material
-- One row per bill of material line of a job card: a fabric line (grey,
-- grey_qty, frate, famt) or a trim line (trim, trim_qty, trate, tamt), with
-- consumption per piece, rate and amount per piece. grey_id, trim_id and ocp
-- are linked from the item masters by name; uom and width come from the item.
-- The cost roll-up of the job card (prod_cost, rej_perc, overhead_perc,
-- margin as a percentage, total_cost) stands on every line of it. bal_Qty is
-- the item's quantity still to be issued to cutting or embroidery. grey_key is
-- the fabric name as lookups compare it (UPPER(TRIM(grey))), indexed, so the
-- unit refresh of a printed order or receipt finds its lines through the index;
-- sku_key likewise the style.

CREATE TABLE IF NOT EXISTS bomm (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  grey VARCHAR(100) NOT NULL DEFAULT '',
  grey_id INT NOT NULL DEFAULT 0,
  grey_qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  frate DECIMAL(18,4) NOT NULL DEFAULT 0,
  famt DECIMAL(18,4) NOT NULL DEFAULT 0,
  `trim` VARCHAR(100) NOT NULL DEFAULT '',
  trim_id INT NOT NULL DEFAULT 0,
  trim_qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  trate DECIMAL(18,4) NOT NULL DEFAULT 0,
  tamt DECIMAL(18,4) NOT NULL DEFAULT 0,
  uom VARCHAR(100) NOT NULL DEFAULT '',
  width VARCHAR(100) NOT NULL DEFAULT '',
  ocp INT NOT NULL DEFAULT 0,
  prod_cost DECIMAL(18,4) NOT NULL DEFAULT 0,
  rej_perc DECIMAL(18,4) NOT NULL DEFAULT 0,
  overhead_perc DECIMAL(18,4) NOT NULL DEFAULT 0,
  margin DECIMAL(18,4) NOT NULL DEFAULT 0,
  total_cost DECIMAL(18,4) NOT NULL DEFAULT 0,
  bal_Qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  grey_key VARCHAR(100) AS (UPPER(TRIM(grey))) PERSISTENT,
  sku_key VARCHAR(100) AS (UPPER(TRIM(sku))) PERSISTENT,
  PRIMARY KEY (id),
  KEY bomm_track_key (track_key),
  KEY bomm_grey_key (grey_key),
  KEY bomm_sku_key (sku_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE bomm ADD COLUMN IF NOT EXISTS grey_key VARCHAR(100) AS (UPPER(TRIM(grey))) PERSISTENT,
  ADD KEY IF NOT EXISTS bomm_grey_key (grey_key);
-- The order dashboard looks styles up as it compares them.
ALTER TABLE bomm ADD COLUMN IF NOT EXISTS sku_key VARCHAR(100) AS (UPPER(TRIM(sku))) PERSISTENT,
  ADD KEY IF NOT EXISTS bomm_sku_key (sku_key);

-- Size-wise figures of a job card, at most one row per kind bomm_seq (0 size
-- ratio, 1 carton pack, 2 pre-pack, 3 extra pieces). The columns are
-- read by position: xs to fs stand at positions 4 to 11 (counted from 0) and
-- tot at position 12, which the job card sheet shows as the row's total; no
-- statement writes tot, so it holds 0. track_key follows at position 13.

CREATE TABLE IF NOT EXISTS bomm_det (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  bomm_seq INT NOT NULL DEFAULT 0,
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot DECIMAL(18,4) NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY bomm_det_track_key (track_key, bomm_seq)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Article (SKU) code of each size of a job card, as typed, and its carton
-- weights. The codes are read by position: xs to fs stand at positions 4 to 11
-- (counted from 0); spare at position 3 is never written. color, detail and
-- article are copies of the style's colour, description and party code made by
-- the packing list screens.

CREATE TABLE IF NOT EXISTS bomm_sku (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  spare VARCHAR(100) NOT NULL DEFAULT '',
  xs VARCHAR(100) NOT NULL DEFAULT '',
  s VARCHAR(100) NOT NULL DEFAULT '',
  m VARCHAR(100) NOT NULL DEFAULT '',
  l VARCHAR(100) NOT NULL DEFAULT '',
  xl VARCHAR(100) NOT NULL DEFAULT '',
  xxl VARCHAR(100) NOT NULL DEFAULT '',
  xxxl VARCHAR(100) NOT NULL DEFAULT '',
  fs VARCHAR(100) NOT NULL DEFAULT '',
  avg_wt DECIMAL(18,4) NOT NULL DEFAULT 0,
  carton_wt_empty DECIMAL(18,4) NOT NULL DEFAULT 0,
  carton_wt_packed DECIMAL(18,4) NOT NULL DEFAULT 0,
  color VARCHAR(100) NOT NULL DEFAULT '',
  detail VARCHAR(255) NOT NULL DEFAULT '',
  article VARCHAR(100) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY bomm_sku_track_key (track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- Staging rows of the bill of material print, one per line of the printed job
-- card, with the job card's roll-up and the company block. id, the last
-- column, numbers the rows in the order they were staged.

CREATE TABLE IF NOT EXISTS bomm_bill (
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  doc_name VARCHAR(100) NOT NULL DEFAULT '',
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  rej_p DECIMAL(18,4) NOT NULL DEFAULT 0,
  over_p DECIMAL(18,4) NOT NULL DEFAULT 0,
  margin_p DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_cost DECIMAL(18,4) NOT NULL DEFAULT 0,
  comp_name VARCHAR(100) NOT NULL DEFAULT '',
  comp_add1 VARCHAR(100) NOT NULL DEFAULT '',
  comp_add2 VARCHAR(100) NOT NULL DEFAULT '',
  comp_add3 VARCHAR(100) NOT NULL DEFAULT '',
  comp_city VARCHAR(100) NOT NULL DEFAULT '',
  comp_state VARCHAR(100) NOT NULL DEFAULT '',
  comp_st_code VARCHAR(100) NOT NULL DEFAULT '',
  comp_gstin VARCHAR(100) NOT NULL DEFAULT '',
  comp_pan VARCHAR(100) NOT NULL DEFAULT '',
  comp_cin VARCHAR(100) NOT NULL DEFAULT '',
  comp_tel VARCHAR(100) NOT NULL DEFAULT '',
  comp_email VARCHAR(100) NOT NULL DEFAULT '',
  id INT NOT NULL AUTO_INCREMENT,
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The roll-up as the bill of material screen shows it: the production cost,
-- the three whole amounts of the percentages and the total rounded.
ALTER TABLE bomm_bill ADD COLUMN IF NOT EXISTS prod_cost DECIMAL(18,4) NOT NULL DEFAULT 0 AFTER tot_cost,
  ADD COLUMN IF NOT EXISTS rej_amt DECIMAL(18,4) NOT NULL DEFAULT 0 AFTER prod_cost,
  ADD COLUMN IF NOT EXISTS over_amt DECIMAL(18,4) NOT NULL DEFAULT 0 AFTER rej_amt,
  ADD COLUMN IF NOT EXISTS margin_amt DECIMAL(18,4) NOT NULL DEFAULT 0 AFTER over_amt,
  ADD COLUMN IF NOT EXISTS shown_cost DECIMAL(18,4) NOT NULL DEFAULT 0 AFTER margin_amt;

-- ---------------------------------------------------------------- time and action
-- The time-and-action steps of each main buyer (buyer_id) in seq order: days
-- is the start offset and duration the duration in days; buyer_name is the
-- buyer as listed when the step was added; type is the document group code of
-- the quality document the step stands for.

CREATE TABLE IF NOT EXISTS tna (
  id INT NOT NULL AUTO_INCREMENT,
  name VARCHAR(100) NOT NULL DEFAULT '',
  days INT NOT NULL DEFAULT 0,
  duration INT NOT NULL DEFAULT 0,
  seq INT NOT NULL DEFAULT 0,
  buyer_id INT NOT NULL DEFAULT 0,
  buyer_name VARCHAR(255) NOT NULL DEFAULT '',
  type VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  KEY tna_buyer (buyer_id, seq)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- ---------------------------------------------------------------- changes counted
-- Each change or removal of a row of a master whose entries the lists hold
-- in memory is counted in master_change (core.sql), whichever workstation
-- made it.
CREATE TRIGGER IF NOT EXISTS supplier_changed AFTER UPDATE ON supplier FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('supplier', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS supplier_removed AFTER DELETE ON supplier FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('supplier', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS buyer_changed AFTER UPDATE ON buyer FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('buyer', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS buyer_removed AFTER DELETE ON buyer FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('buyer', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS fabric_changed AFTER UPDATE ON fabric FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('fabric', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS fabric_removed AFTER DELETE ON fabric FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('fabric', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS trim_changed AFTER UPDATE ON `trim` FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('trim', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS trim_removed AFTER DELETE ON `trim` FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('trim', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS sku_changed AFTER UPDATE ON sku FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('sku', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
CREATE TRIGGER IF NOT EXISTS sku_removed AFTER DELETE ON sku FOR EACH ROW
  INSERT INTO master_change (name, changes) VALUES ('sku', 1) ON DUPLICATE KEY UPDATE changes = changes + 1;
