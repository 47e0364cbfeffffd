# Data helpers of src/common: assets, strict JSON reading, local time.
list(APPEND BRAINHOP_SOURCES
    common/asset_bundle.h common/asset_bundle.cpp
    common/screen_continuation.h
    common/error_text.h common/error_text.cpp
    common/json_reader.h common/json_reader.cpp
    common/json_util.h
    common/local_date_time.h common/local_date_time.cpp
)
