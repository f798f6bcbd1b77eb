-- Stock registers and the fabric stock summary: scratch tables that the
-- register and summary screens rebuild from the order, receipt, opening stock
-- and material issue lines. Each connection works on its own temporary copy
-- of a scratch table (made on first use), so two workstations never see or
-- print each other's rows; the shared tables here only give the copies their
-- shape.
--
-- Quantities are DECIMAL(18,4) like the lines they come from, so nothing is
-- lost; sums and balances have room for more digits.

-- stock_register: the movements of one fabric or trim item, one row per
-- source line, inserted in the order the register lists them (date, then
-- type: 1 opening, 2 inward, 4 issue). A row carries its quantity in open
-- (type 1), pur (type 2) or dept_in (type 4). sno is the source document's
-- number as text ('' on a trims opening row); name the Particular text; item
-- the item text as chosen on the screen. balance is the running balance after
-- the row's movement, worked from the stored quantities (a negative issue
-- adds); the printed register shows it.
CREATE TABLE IF NOT EXISTS stock_register (
  id INT NOT NULL AUTO_INCREMENT,
  `date` VARCHAR(20) NOT NULL DEFAULT '',
  sno VARCHAR(100) NOT NULL DEFAULT '',
  name VARCHAR(255) NOT NULL DEFAULT '',
  `open` DECIMAL(18,4) NOT NULL DEFAULT 0,
  pur DECIMAL(18,4) NOT NULL DEFAULT 0,
  dept_in DECIMAL(18,4) NOT NULL DEFAULT 0,
  dept_out DECIMAL(18,4) NOT NULL DEFAULT 0,
  job_in DECIMAL(18,4) NOT NULL DEFAULT 0,
  job_out DECIMAL(18,4) NOT NULL DEFAULT 0,
  balance DECIMAL(24,4) NOT NULL DEFAULT 0,
  `type` INT NOT NULL DEFAULT 0,
  track_code VARCHAR(100) NOT NULL DEFAULT '',
  remark VARCHAR(255) NOT NULL DEFAULT '',
  item VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- store_regi: the fabric stock summary, one row per fabric (id is the
-- fabric's id; name, code and description its name; hname its group).
-- balance = open + pur + dept_in - dept_out - job_out + job_in.
CREATE TABLE IF NOT EXISTS store_regi (
  id INT NOT NULL DEFAULT 0,
  name VARCHAR(100) NOT NULL DEFAULT '',
  code VARCHAR(100) NOT NULL DEFAULT '',
  hname VARCHAR(100) NOT NULL DEFAULT '',
  description VARCHAR(100) NOT NULL DEFAULT '',
  `open` DECIMAL(24,4) NOT NULL DEFAULT 0,
  pur DECIMAL(24,4) NOT NULL DEFAULT 0,
  dept_in DECIMAL(24,4) NOT NULL DEFAULT 0,
  dept_out DECIMAL(24,4) NOT NULL DEFAULT 0,
  job_in DECIMAL(24,4) NOT NULL DEFAULT 0,
  job_out DECIMAL(24,4) NOT NULL DEFAULT 0,
  balance DECIMAL(24,4) NOT NULL DEFAULT 0,
  KEY store_regi_id (id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

-- acc_chk1: per-item sums of one source table (code the item name as the
-- lines write it, amt the sum of their qty).
CREATE TABLE IF NOT EXISTS acc_chk1 (
  code VARCHAR(100) NOT NULL DEFAULT '',
  amt DECIMAL(24,4) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;
