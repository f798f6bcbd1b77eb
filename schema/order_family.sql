-- Orders, challans, receipts, opening stock and material issues: fourteen
-- pairs of a header table <stem>_master and a line table <stem>_det in four
-- groups (order, receipt, opening, material issue) that share one header
-- layout and one base line layout.
--
-- Header: one row per document number tran_no (unique, 1 to 32767); party and
-- party_id the counterparty (supplier) or, for opening stock, the store;
-- user_time the order or process type text.
--
-- Lines: tran_no of their header; sku and track_code the job card (BULK for a
-- bulk purchase order); item the fabric or trim name and item_id its id in
-- fabric (trim for the trim_ members). The order and receipt groups add
-- lshort, shrinkage and net_qty after qty; the order group also ext_perc,
-- tot_qty (the ordered or issued quantity) and balance. track_key is the job
-- card as lookups compare it (UPPER(TRIM(track_code)), kept by the database);
-- item_key is the item as the stock registers and the stock summary match it
-- (UPPER(TRIM(item)), kept by the database), indexed. The order group's lines
-- also carry their header's party_id (kept by the database: see the end).
--
-- Every column NOT NULL with '' or 0 default; quantities, rates and amounts
-- DECIMAL(18,4), the L-short columns DECIMAL(20,2); dates text "dd/mm/yyyy".

CREATE TABLE IF NOT EXISTS grey_po_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY grey_po_master_tran_no (tran_no),
  KEY grey_po_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grey_po_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  ext_perc DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  balance DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  party_id INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY grey_po_det_tran_no (tran_no),
  KEY grey_po_det_track_key (track_key),
  KEY grey_po_det_item_key (item_key, tran_no),
  KEY grey_po_det_item_id (item_id),
  KEY grey_po_det_party_job (party_id, track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_po_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY trim_po_master_tran_no (tran_no),
  KEY trim_po_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_po_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  ext_perc DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  balance DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  party_id INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY trim_po_det_tran_no (tran_no),
  KEY trim_po_det_track_key (track_key),
  KEY trim_po_det_item_key (item_key, tran_no),
  KEY trim_po_det_item_id (item_id),
  KEY trim_po_det_party_job (party_id, track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS dye_po_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY dye_po_master_tran_no (tran_no),
  KEY dye_po_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS dye_po_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  ext_perc DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  balance DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  party_id INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY dye_po_det_tran_no (tran_no),
  KEY dye_po_det_track_key (track_key),
  KEY dye_po_det_item_key (item_key, tran_no),
  KEY dye_po_det_item_id (item_id),
  KEY dye_po_det_party_job (party_id, track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS print_po_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY print_po_master_tran_no (tran_no),
  KEY print_po_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS print_po_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  ext_perc DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  balance DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  party_id INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY print_po_det_tran_no (tran_no),
  KEY print_po_det_track_key (track_key),
  KEY print_po_det_item_key (item_key, tran_no),
  KEY print_po_det_item_id (item_id),
  KEY print_po_det_party_job (party_id, track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grey_iss_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY grey_iss_master_tran_no (tran_no),
  KEY grey_iss_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grey_iss_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  ext_perc DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  balance DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  party_id INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY grey_iss_det_tran_no (tran_no),
  KEY grey_iss_det_track_key (track_key),
  KEY grey_iss_det_item_key (item_key, tran_no),
  KEY grey_iss_det_item_id (item_id),
  KEY grey_iss_det_party_job (party_id, track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_iss_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY trim_iss_master_tran_no (tran_no),
  KEY trim_iss_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_iss_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  ext_perc DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  balance DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  party_id INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  KEY trim_iss_det_tran_no (tran_no),
  KEY trim_iss_det_track_key (track_key),
  KEY trim_iss_det_item_key (item_key, tran_no),
  KEY trim_iss_det_item_id (item_id),
  KEY trim_iss_det_party_job (party_id, track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grey_rec_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY grey_rec_master_tran_no (tran_no),
  KEY grey_rec_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grey_rec_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  PRIMARY KEY (id),
  KEY grey_rec_det_tran_no (tran_no),
  KEY grey_rec_det_track_key (track_key),
  KEY grey_rec_det_item_key (item_key, tran_no),
  KEY grey_rec_det_item_id (item_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_rec_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY trim_rec_master_tran_no (tran_no),
  KEY trim_rec_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_rec_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  PRIMARY KEY (id),
  KEY trim_rec_det_tran_no (tran_no),
  KEY trim_rec_det_track_key (track_key),
  KEY trim_rec_det_item_key (item_key, tran_no),
  KEY trim_rec_det_item_id (item_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS dye_rec_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY dye_rec_master_tran_no (tran_no),
  KEY dye_rec_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS dye_rec_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  PRIMARY KEY (id),
  KEY dye_rec_det_tran_no (tran_no),
  KEY dye_rec_det_track_key (track_key),
  KEY dye_rec_det_item_key (item_key, tran_no),
  KEY dye_rec_det_item_id (item_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS print_rec_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY print_rec_master_tran_no (tran_no),
  KEY print_rec_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS print_rec_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  lshort DECIMAL(20,2) NOT NULL DEFAULT 0,
  shrinkage DECIMAL(20,2) NOT NULL DEFAULT 0,
  net_qty DECIMAL(20,2) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  PRIMARY KEY (id),
  KEY print_rec_det_tran_no (tran_no),
  KEY print_rec_det_track_key (track_key),
  KEY print_rec_det_item_key (item_key, tran_no),
  KEY print_rec_det_item_id (item_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grey_open_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY grey_open_master_tran_no (tran_no),
  KEY grey_open_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS grey_open_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  PRIMARY KEY (id),
  KEY grey_open_det_tran_no (tran_no),
  KEY grey_open_det_track_key (track_key),
  KEY grey_open_det_item_key (item_key, tran_no),
  KEY grey_open_det_item_id (item_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_open_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY trim_open_master_tran_no (tran_no),
  KEY trim_open_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS trim_open_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  PRIMARY KEY (id),
  KEY trim_open_det_tran_no (tran_no),
  KEY trim_open_det_track_key (track_key),
  KEY trim_open_det_item_key (item_key, tran_no),
  KEY trim_open_det_item_id (item_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cut_iss_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY cut_iss_master_tran_no (tran_no),
  KEY cut_iss_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS cut_iss_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  PRIMARY KEY (id),
  KEY cut_iss_det_tran_no (tran_no),
  KEY cut_iss_det_track_key (track_key),
  KEY cut_iss_det_item_key (item_key, tran_no),
  KEY cut_iss_det_item_id (item_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS emb_iss_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  user_time VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (id),
  UNIQUE KEY emb_iss_master_tran_no (tran_no),
  KEY emb_iss_master_party_id (party_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS emb_iss_det (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  item VARCHAR(100) NOT NULL DEFAULT '',
  item_id INT(10) NOT NULL DEFAULT 0,
  unit VARCHAR(100) NOT NULL DEFAULT '',
  qty DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  date VARCHAR(20) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  color VARCHAR(255) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  PRIMARY KEY (id),
  KEY emb_iss_det_tran_no (tran_no),
  KEY emb_iss_det_track_key (track_key),
  KEY emb_iss_det_item_key (item_key, tran_no),
  KEY emb_iss_det_item_id (item_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- item_key for lines stored before the column was there.
ALTER TABLE grey_po_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS grey_po_det_item_key (item_key, tran_no);
ALTER TABLE trim_po_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS trim_po_det_item_key (item_key, tran_no);
ALTER TABLE grey_open_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS grey_open_det_item_key (item_key, tran_no);
ALTER TABLE grey_rec_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS grey_rec_det_item_key (item_key, tran_no);
ALTER TABLE dye_rec_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS dye_rec_det_item_key (item_key, tran_no);
ALTER TABLE print_rec_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS print_rec_det_item_key (item_key, tran_no);
ALTER TABLE grey_iss_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS grey_iss_det_item_key (item_key, tran_no);
ALTER TABLE dye_po_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS dye_po_det_item_key (item_key, tran_no);
ALTER TABLE print_po_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS print_po_det_item_key (item_key, tran_no);
ALTER TABLE cut_iss_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS cut_iss_det_item_key (item_key, tran_no);
ALTER TABLE emb_iss_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS emb_iss_det_item_key (item_key, tran_no);
ALTER TABLE trim_open_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS trim_open_det_item_key (item_key, tran_no);
ALTER TABLE trim_rec_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS trim_rec_det_item_key (item_key, tran_no);
ALTER TABLE trim_iss_det ADD COLUMN IF NOT EXISTS item_key VARCHAR(100) AS (UPPER(TRIM(item))) PERSISTENT,
  ADD KEY IF NOT EXISTS trim_iss_det_item_key (item_key, tran_no);

-- The lines of the order group carry their header's party_id, kept by the
-- database: a line takes its header's as it is inserted, and a header whose
-- party changes passes it on to its lines (a header saved with the same party
-- reads no line). The goods receipt lists a supplier's order lines by job
-- card along <stem>_det_party_job, reading only the lines it shows. The ALTER
-- adds the column to a database made before it, the UPDATE fills it for the
-- lines stored then (and for lines stored before their header).
ALTER TABLE grey_po_det ADD COLUMN IF NOT EXISTS party_id INT NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS grey_po_det_party_job (party_id, track_key);
UPDATE grey_po_det d JOIN grey_po_master m ON m.tran_no = d.tran_no SET d.party_id = m.party_id
  WHERE d.party_id = 0 AND m.party_id <> 0;
CREATE TRIGGER IF NOT EXISTS grey_po_det_party BEFORE INSERT ON grey_po_det FOR EACH ROW
  SET NEW.party_id = COALESCE((SELECT m.party_id FROM grey_po_master m WHERE m.tran_no = NEW.tran_no), 0);
CREATE TRIGGER IF NOT EXISTS grey_po_master_party AFTER UPDATE ON grey_po_master FOR EACH ROW
  UPDATE grey_po_det SET party_id = NEW.party_id WHERE NEW.party_id <> OLD.party_id AND tran_no = NEW.tran_no;
ALTER TABLE trim_po_det ADD COLUMN IF NOT EXISTS party_id INT NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS trim_po_det_party_job (party_id, track_key);
UPDATE trim_po_det d JOIN trim_po_master m ON m.tran_no = d.tran_no SET d.party_id = m.party_id
  WHERE d.party_id = 0 AND m.party_id <> 0;
CREATE TRIGGER IF NOT EXISTS trim_po_det_party BEFORE INSERT ON trim_po_det FOR EACH ROW
  SET NEW.party_id = COALESCE((SELECT m.party_id FROM trim_po_master m WHERE m.tran_no = NEW.tran_no), 0);
CREATE TRIGGER IF NOT EXISTS trim_po_master_party AFTER UPDATE ON trim_po_master FOR EACH ROW
  UPDATE trim_po_det SET party_id = NEW.party_id WHERE NEW.party_id <> OLD.party_id AND tran_no = NEW.tran_no;
ALTER TABLE dye_po_det ADD COLUMN IF NOT EXISTS party_id INT NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS dye_po_det_party_job (party_id, track_key);
UPDATE dye_po_det d JOIN dye_po_master m ON m.tran_no = d.tran_no SET d.party_id = m.party_id
  WHERE d.party_id = 0 AND m.party_id <> 0;
CREATE TRIGGER IF NOT EXISTS dye_po_det_party BEFORE INSERT ON dye_po_det FOR EACH ROW
  SET NEW.party_id = COALESCE((SELECT m.party_id FROM dye_po_master m WHERE m.tran_no = NEW.tran_no), 0);
CREATE TRIGGER IF NOT EXISTS dye_po_master_party AFTER UPDATE ON dye_po_master FOR EACH ROW
  UPDATE dye_po_det SET party_id = NEW.party_id WHERE NEW.party_id <> OLD.party_id AND tran_no = NEW.tran_no;
ALTER TABLE print_po_det ADD COLUMN IF NOT EXISTS party_id INT NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS print_po_det_party_job (party_id, track_key);
UPDATE print_po_det d JOIN print_po_master m ON m.tran_no = d.tran_no SET d.party_id = m.party_id
  WHERE d.party_id = 0 AND m.party_id <> 0;
CREATE TRIGGER IF NOT EXISTS print_po_det_party BEFORE INSERT ON print_po_det FOR EACH ROW
  SET NEW.party_id = COALESCE((SELECT m.party_id FROM print_po_master m WHERE m.tran_no = NEW.tran_no), 0);
CREATE TRIGGER IF NOT EXISTS print_po_master_party AFTER UPDATE ON print_po_master FOR EACH ROW
  UPDATE print_po_det SET party_id = NEW.party_id WHERE NEW.party_id <> OLD.party_id AND tran_no = NEW.tran_no;
ALTER TABLE grey_iss_det ADD COLUMN IF NOT EXISTS party_id INT NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS grey_iss_det_party_job (party_id, track_key);
UPDATE grey_iss_det d JOIN grey_iss_master m ON m.tran_no = d.tran_no SET d.party_id = m.party_id
  WHERE d.party_id = 0 AND m.party_id <> 0;
CREATE TRIGGER IF NOT EXISTS grey_iss_det_party BEFORE INSERT ON grey_iss_det FOR EACH ROW
  SET NEW.party_id = COALESCE((SELECT m.party_id FROM grey_iss_master m WHERE m.tran_no = NEW.tran_no), 0);
CREATE TRIGGER IF NOT EXISTS grey_iss_master_party AFTER UPDATE ON grey_iss_master FOR EACH ROW
  UPDATE grey_iss_det SET party_id = NEW.party_id WHERE NEW.party_id <> OLD.party_id AND tran_no = NEW.tran_no;
ALTER TABLE trim_iss_det ADD COLUMN IF NOT EXISTS party_id INT NOT NULL DEFAULT 0,
  ADD KEY IF NOT EXISTS trim_iss_det_party_job (party_id, track_key);
UPDATE trim_iss_det d JOIN trim_iss_master m ON m.tran_no = d.tran_no SET d.party_id = m.party_id
  WHERE d.party_id = 0 AND m.party_id <> 0;
CREATE TRIGGER IF NOT EXISTS trim_iss_det_party BEFORE INSERT ON trim_iss_det FOR EACH ROW
  SET NEW.party_id = COALESCE((SELECT m.party_id FROM trim_iss_master m WHERE m.tran_no = NEW.tran_no), 0);
CREATE TRIGGER IF NOT EXISTS trim_iss_master_party AFTER UPDATE ON trim_iss_master FOR EACH ROW
  UPDATE trim_iss_det SET party_id = NEW.party_id WHERE NEW.party_id <> OLD.party_id AND tran_no = NEW.tran_no;
