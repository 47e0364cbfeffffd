# Files of src/stores, relative to src/.
