# Data helpers of src/common, relative to src/: assets, strict JSON reading,
# local time. They go into the data library (src/data_library.cmake).
list(APPEND BRAINHOP_DATA_SOURCES
    common/asset_bundle.h common/asset_bundle.cpp
    common/error_text.h common/error_text.cpp
    common/json_reader.h common/json_reader.cpp
    common/json_stream.h common/json_stream.cpp
    common/json_util.h
    common/local_date_time.h common/local_date_time.cpp
)
