-- Buyer orders: order headers, size-wise order lines per style and colour,
-- and the despatch instructions that split a job card's ordered pieces over
-- the buyer's despatch locations.
--
-- Conventions as for the master data: every column NOT NULL with a default
-- ('' for text, 0 for numbers); pieces, rates and amounts DECIMAL(18,4); dates
-- text "dd/mm/yyyy"; each table read by job card ends with track_key, the job
-- card as lookups compare it (UPPER(TRIM(track_code)), kept by the database),
-- with an index on it.

-- One header per order number tran_no (unique). party_no, party_date,
-- party_exp and party_comp are the buyer's own PO number, PO date, expiry date
-- and completion date; party and party_id the main buyer's name and id.

CREATE TABLE IF NOT EXISTS po_master (
  id INT NOT NULL AUTO_INCREMENT,
  tran_no INT NOT NULL DEFAULT 0,
  tran_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  party_date VARCHAR(20) NOT NULL DEFAULT '',
  party_exp VARCHAR(20) NOT NULL DEFAULT '',
  party_comp VARCHAR(20) NOT NULL DEFAULT '',
  party VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  party_key VARCHAR(100) AS (UPPER(TRIM(party))) PERSISTENT,
  PRIMARY KEY (id),
  UNIQUE KEY po_master_tran_no (tran_no),
  KEY po_master_party_id (party_id),
  KEY po_master_party_key (party_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- The buyer's name as the order dashboard compares it.
ALTER TABLE po_master ADD COLUMN IF NOT EXISTS party_key VARCHAR(100) AS (UPPER(TRIM(party))) PERSISTENT,
  ADD KEY IF NOT EXISTS po_master_party_key (party_key);

-- One line per style and colour of an order (tran_no of its header). The
-- ordered pieces xs to fs stand at positions 4 to 11 (counted from 0), since
-- they are read by position. xxxs and xxs are further size quantities that
-- the order screen leaves at 0; tot_pc is the sum of the sizes and amt is
-- rate times tot_pc. track_code is the style's job card, upper-cased and
-- trimmed. po_date and party_no are copies of the header's PO date and PO
-- number made by later screens.
-- po_day is po_date as a date when it reads as d/m/yyyy (one or two digits
-- for day and month, blanks around it skipped) and is a real calendar date,
-- else NULL, kept by the database: the look-ahead reads the lines falling due
-- along it. Day, month and year are checked before STR_TO_DATE sees the
-- text, so that no stored text makes a write fail in strict mode. The ALTER
-- adds it, with the index by date and order, to every database, new or made
-- before it.

CREATE TABLE IF NOT EXISTS po_det (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  tran_no INT NOT NULL DEFAULT 0,
  color VARCHAR(100) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxs DECIMAL(18,4) NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  po_date VARCHAR(20) NOT NULL DEFAULT '',
  party_no VARCHAR(100) NOT NULL DEFAULT '',
  xxs DECIMAL(18,4) NOT NULL DEFAULT 0,
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY po_det_tran_no (tran_no),
  KEY po_det_track_key (track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

ALTER TABLE po_det ADD COLUMN IF NOT EXISTS po_day DATE AS (CASE
    WHEN TRIM(po_date) NOT REGEXP '^[0-9]{1,2}/[0-9]{1,2}/[0-9]{4}$' THEN NULL
    WHEN LEFT(SUBSTRING_INDEX(TRIM(po_date), '/', -1), 4) > 0
      AND SUBSTRING_INDEX(TRIM(po_date), '/', 1) BETWEEN 1 AND
        ELT(SUBSTRING_INDEX(SUBSTRING_INDEX(TRIM(po_date), '/', 2), '/', -1), 31,
            IF(LEFT(SUBSTRING_INDEX(TRIM(po_date), '/', -1), 4) % 4 = 0
               AND LEFT(SUBSTRING_INDEX(TRIM(po_date), '/', -1), 4) % 100 <> 0
               OR LEFT(SUBSTRING_INDEX(TRIM(po_date), '/', -1), 4) % 400 = 0, 29, 28),
            31, 30, 31, 30, 31, 31, 30, 31, 30, 31)
    THEN STR_TO_DATE(TRIM(po_date), '%d/%m/%Y') END) PERSISTENT,
  ADD KEY IF NOT EXISTS po_det_po_day (po_day, tran_no);

-- Despatch instructions: one line per despatch of a job card's pieces to a
-- despatch location (party, loc_name and party_id of its buyer row) under the
-- buyer's PO number po_no. The pieces xs to fs stand at positions 4 to 11
-- (counted from 0), since they are read by position. sku, rate and amt are
-- written as '' and 0, tran_no is never written; party_no holds the PO date
-- of an order line of the same job card, copied when a packing list prints.

CREATE TABLE IF NOT EXISTS po_distribution (
  id INT NOT NULL AUTO_INCREMENT,
  sku VARCHAR(100) NOT NULL DEFAULT '',
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  desp_date VARCHAR(20) NOT NULL DEFAULT '',
  xs DECIMAL(18,4) NOT NULL DEFAULT 0,
  s DECIMAL(18,4) NOT NULL DEFAULT 0,
  m DECIMAL(18,4) NOT NULL DEFAULT 0,
  l DECIMAL(18,4) NOT NULL DEFAULT 0,
  xl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  xxxl DECIMAL(18,4) NOT NULL DEFAULT 0,
  fs DECIMAL(18,4) NOT NULL DEFAULT 0,
  party VARCHAR(100) NOT NULL DEFAULT '',
  loc_name VARCHAR(100) NOT NULL DEFAULT '',
  party_id INT NOT NULL DEFAULT 0,
  rate DECIMAL(18,4) NOT NULL DEFAULT 0,
  tot_pc DECIMAL(18,4) NOT NULL DEFAULT 0,
  amt DECIMAL(18,4) NOT NULL DEFAULT 0,
  remark VARCHAR(255) NOT NULL DEFAULT '',
  po_no VARCHAR(100) NOT NULL DEFAULT '',
  tran_no INT NOT NULL DEFAULT 0,
  party_no VARCHAR(20) NOT NULL DEFAULT '',
  track_key VARCHAR(100) AS (UPPER(TRIM(track_code))) PERSISTENT,
  PRIMARY KEY (id),
  KEY po_distribution_track_key (track_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
